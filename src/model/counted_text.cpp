/*
 * Writes counts as std::to_chars digits, widened to UTF-16, with their noun.
 */
#include "counted_text.h"

#include <charconv>

std::u16string NumberText(long long count)
{
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    return std::u16string(digits, end);
}

std::u16string CountedText(long long count, std::u16string_view noun)
{
    std::u16string text = NumberText(count);
    text += u' ';
    text += noun;
    // One gives "1 item ", two give "2 items": both end one character after the noun.
    text += count == 1 ? u' ' : u's';
    return text;
}
