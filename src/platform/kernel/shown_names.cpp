#include "shown_names.h"

#include "platform/base/name_compare.h"

namespace {

constexpr char16_t kStandInBase = 0xF000;
constexpr std::u16string_view kReserved = u"\\:*?\"<>|";

bool IsReserved(char16_t c)
{
    return kReserved.find(c) != std::u16string_view::npos;
}

bool IsStandIn(char16_t c)
{
    return c >= kStandInBase && c < kStandInBase + 0x80 && IsReserved(static_cast<char16_t>(c - kStandInBase));
}

char16_t Shown(char16_t c)
{
    return IsStandIn(c) ? static_cast<char16_t>(c - kStandInBase) : c;
}

// `keep` lists the reserved characters that keep their meaning in the typed text.
std::u16string Typed(std::u16string_view text, std::u16string_view keep)
{
    std::u16string name(text);
    for (char16_t& c : name)
        if (IsReserved(c) && keep.find(c) == std::u16string_view::npos)
            c = static_cast<char16_t>(kStandInBase + c);
    return name;
}

} // namespace

std::u16string ShownName(std::u16string_view name)
{
    std::u16string text(name);
    for (char16_t& c : text)
        c = Shown(c);
    return text;
}

std::u16string TypedName(std::u16string_view text)
{
    return Typed(text, {});
}

std::u16string ShownPath(std::u16string_view path)
{
    return ShownName(path);
}

std::u16string TypedPath(std::u16string_view text)
{
    // "C:" keeps its colon; the rest of the text is made of names and separators.
    const std::size_t driveLength = text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == u':' ? 2 : 0;
    return std::u16string(text.substr(0, driveLength)) + Typed(text.substr(driveLength), u"\\");
}
