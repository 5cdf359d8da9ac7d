// Case folding of the search: only the letters A to Z, whatever the locale.
#pragma once

#include <string>

#include "platform/base/name_compare.h"

inline void LowerAsciiLetters(std::u16string& text)
{
    for (char16_t& c : text)
        c = FoldAsciiCase(c);
}

// The text names are tested against: leading stars (typed out of habit, as in *.txt) are
// dropped; any other star stays and matches only a star in a name.
inline std::u16string NameTextOf(const std::u16string& searchText)
{
    const std::size_t firstKept = searchText.find_first_not_of(u'*');
    return firstKept == std::u16string::npos ? std::u16string() : searchText.substr(firstKept);
}
