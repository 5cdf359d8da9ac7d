#include "typed_place.h"

namespace {

char16_t FoldAsciiCase(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualsIgnoringAsciiCase(const std::u16string& text, std::u16string_view word)
{
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (FoldAsciiCase(text[i]) != FoldAsciiCase(word[i]))
            return false;
    return true;
}

// \\name\ : the first backslash from the third character on is the last character.
bool IsServerPath(const std::u16string& path)
{
    if (path.empty() || path[0] != u'\\')
        return false;
    return path.find(u'\\', 2) == path.size() - 1;
}

} // namespace

Location TypedPlace(const std::u16string& text)
{
    if (EqualsIgnoringAsciiCase(text, u"computer"))
        return {Computer, u""};
    if (EqualsIgnoringAsciiCase(text, u"network"))
        return {Network, u""};
    std::u16string path = text;
    if (path.empty() || path.back() != u'\\')
        path += u'\\';
    return {IsServerPath(path) ? Server : Folder, std::move(path)};
}
