#include "counted_text.h"

#include <charconv>

std::u16string CountedText(long long count, std::u16string_view noun)
{
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    std::u16string text(digits, end);
    text += u' ';
    text += noun;
    text += count == 1 ? u' ' : u's';
    return text;
}
