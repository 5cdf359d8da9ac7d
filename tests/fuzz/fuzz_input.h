// Ways to read a fuzz input as what a parser takes.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The input's bytes as UTF-16 code units, an odd last byte dropped.
inline std::u16string AsUtf16(std::string_view input)
{
    std::u16string text(input.size() / 2, u'\0');
    std::memcpy(text.data(), input.data(), text.size() * 2);
    return text;
}

// The parts of `input` between `separator`s: a seed keeps several files or fields
// apart in one readable input.
inline std::vector<std::string_view> Split(std::string_view input, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t end = input.find(separator);
        parts.push_back(input.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        input.remove_prefix(end + 1);
    }
}

} // namespace fuzz
