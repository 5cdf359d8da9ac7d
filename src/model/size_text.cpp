#include "size_text.h"

#include <charconv>

#include "text_buffer.h"

namespace {

// The longest text either form produces, with room to spare.
constexpr std::size_t kScratch = 32;

// "%.1f" of `value` followed by `unit`. std::to_chars prints exactly as printf does in
// the C locale, whatever locale the process runs in, so a decimal comma never appears.
std::string_view OneDecimal(double value, std::string_view unit, char (&scratch)[kScratch])
{
    const auto result = std::to_chars(scratch, scratch + kScratch - unit.size(), value, std::chars_format::fixed, 1);
    char* end = result.ptr;
    for (char c : unit)
        *end++ = c;
    return {scratch, static_cast<std::size_t>(end - scratch)};
}

std::string_view SizeTextAscii(ULONGLONG bytes, char (&scratch)[kScratch])
{
    // Thresholds are decimal while the units are powers of two: 1,000,000 bytes shows
    // as 976.6 KB. The whole 64-bit value takes part in the division.
    const double value = static_cast<double>(bytes);
    if (bytes > 1'000'000'000ULL)
        return OneDecimal(value / 1073741824.0, " GB", scratch);
    if (bytes > 1'000'000ULL)
        return OneDecimal(value / 1048576.0, " MB", scratch);
    if (bytes > 1'000ULL)
        return OneDecimal(value / 1024.0, " KB", scratch);
    if (bytes == 1)
        return "1 byte";
    char* end = std::to_chars(scratch, scratch + kScratch, bytes).ptr;
    const std::string_view unit = " bytes";
    for (char c : unit)
        *end++ = c;
    return {scratch, static_cast<std::size_t>(end - scratch)};
}

std::string_view ByteCountAscii(ULONGLONG bytes, char (&scratch)[kScratch])
{
    const char* end = std::to_chars(scratch, scratch + kScratch, bytes).ptr;
    return {scratch, static_cast<std::size_t>(end - scratch)};
}

std::u16string Widen(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

} // namespace

std::size_t FormatSizeText(ULONGLONG bytes, WCHAR* buffer, std::size_t capacity)
{
    char scratch[kScratch];
    return CopyToBuffer(SizeTextAscii(bytes, scratch), buffer, capacity);
}

std::u16string SizeText(ULONGLONG bytes)
{
    char scratch[kScratch];
    return Widen(SizeTextAscii(bytes, scratch));
}

std::size_t FormatByteCount(ULONGLONG bytes, WCHAR* buffer, std::size_t capacity)
{
    char scratch[kScratch];
    return CopyToBuffer(ByteCountAscii(bytes, scratch), buffer, capacity);
}

std::u16string ByteCountText(ULONGLONG bytes)
{
    char scratch[kScratch];
    return Widen(ByteCountAscii(bytes, scratch));
}
