// UTF-16 text in a failure message.
#pragma once

#include <string>
#include <string_view>

namespace test_support {

// ASCII as it is and '#' for anything else, so that a message never holds half a character.
inline std::string Narrow(std::u16string_view text)
{
    std::string narrow;
    for (const char16_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '#';
    return narrow;
}

} // namespace test_support
