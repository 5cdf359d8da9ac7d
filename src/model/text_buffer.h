// Copying short ASCII texts into fixed UTF-16 buffers, as the display-text helpers do.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/base/win_types.h"

// Copies as much of `text` as fits with a terminator; returns the length written.
inline std::size_t CopyToBuffer(std::string_view text, WCHAR* buffer, std::size_t capacity)
{
    if (capacity == 0)
        return 0;
    const std::size_t length = text.size() < capacity ? text.size() : capacity - 1;
    for (std::size_t i = 0; i < length; ++i)
        buffer[i] = static_cast<unsigned char>(text[i]);
    buffer[length] = 0;
    return length;
}

inline std::size_t CopyToBuffer(std::u16string_view text, WCHAR* buffer, std::size_t capacity)
{
    if (capacity == 0)
        return 0;
    const std::size_t length = text.size() < capacity ? text.size() : capacity - 1;
    text.copy(buffer, length);
    buffer[length] = 0;
    return length;
}
