// The program's one rule for comparing names: the letters A-Z are folded to a-z and
// nothing else, then the texts are compared by UTF-16 code unit. No locale is involved,
// so an underscore sorts before every letter and U+00C0 stays apart from U+00E0.
#pragma once

#include <string_view>

#include "platform/base/win_types.h"

// For UTF-16 code units and for the bytes of file contents alike.
template <typename Char>
constexpr Char FoldAsciiCase(Char c)
{
    return (c >= Char('A') && c <= Char('Z')) ? static_cast<Char>(c + ('a' - 'A')) : c;
}

// The reverse, for texts shown in capitals (drive letters, extensions).
constexpr WCHAR UpperAsciiCase(WCHAR c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<WCHAR>(c - (u'a' - u'A')) : c;
}

constexpr bool IsAsciiLetter(WCHAR c)
{
    return FoldAsciiCase(c) >= u'a' && FoldAsciiCase(c) <= u'z';
}

// Both texts zero-terminated. Negative, zero or positive.
inline int CompareNamesFolded(const WCHAR* a, const WCHAR* b)
{
    for (;; ++a, ++b) {
        const WCHAR x = FoldAsciiCase(*a);
        const WCHAR y = FoldAsciiCase(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

constexpr bool EqualsFolded(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    return true;
}

// True when the zero-terminated `name` begins with `prefix` under the same folding.
inline bool StartsWithFolded(const WCHAR* name, std::u16string_view prefix)
{
    for (const WCHAR p : prefix) {
        if (*name == 0 || FoldAsciiCase(*name) != FoldAsciiCase(p))
            return false;
        ++name;
    }
    return true;
}

// True when the two texts are the same name under the same folding.
inline bool EqualFolded(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    }
    return true;
}
