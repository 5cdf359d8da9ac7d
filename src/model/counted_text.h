// Counted nouns: "1 item " and "2 items", the form every count in the program uses.
#pragma once

#include <string>
#include <string_view>

// The count, a space, the noun and then "s" when the count is not 1, or a space when it
// is, so that texts built around it keep the same length either way.
std::u16string CountedText(long long count, std::u16string_view noun);

// The count alone, in decimal digits.
std::u16string NumberText(long long count);
