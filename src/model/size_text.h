// The text forms of a byte count shown in lists and properties.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/win_types.h"

// Room for either form of any 64-bit count with its terminator: the longest size text is
// "17179869184.0 GB" (16 characters), the longest byte count has 20 digits.
inline constexpr std::size_t kSizeTextCapacity = 24;

// "1 byte", "%d bytes" up to 1,000 bytes, then "%.1f KB", "%.1f MB" and "%.1f GB" from
// just above 1,000, 1,000,000 and 1,000,000,000 bytes, divided by 2^10, 2^20 and 2^30.
// Writes at most `capacity` - 1 characters and a terminator; returns the length written.
std::size_t FormatSizeText(ULONGLONG bytes, WCHAR* buffer, std::size_t capacity);
std::u16string SizeText(ULONGLONG bytes);

// The exact count as a plain decimal number, shown when the user prefers sizes in bytes.
// Counts of 2^63 and more are printed unsigned, never as negative numbers.
std::size_t FormatByteCount(ULONGLONG bytes, WCHAR* buffer, std::size_t capacity);
std::u16string ByteCountText(ULONGLONG bytes);
