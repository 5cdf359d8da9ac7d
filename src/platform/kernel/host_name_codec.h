// The allocation-free form of DecodeHostName for the enumeration hot path.
#pragma once

#include <cstddef>
#include <string_view>

// Decodes into `out` (always zero-terminated when `capacity` > 0) and returns the full
// decoded length, which may exceed `capacity` - 1 when the text was cut.
std::size_t DecodeHostNameInto(std::string_view hostName, char16_t* out, std::size_t capacity);
