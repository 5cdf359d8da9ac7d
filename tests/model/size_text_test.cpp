/*
 * Checks the size cell texts: byte counts up to 1000, then KB, MB and GB with one decimal. A unit
 * is chosen once the count passes 1000 of the smaller unit, but the division is by 1024. Also
 * checks the plain byte count and the cutting of the text to a short buffer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/size_text.h"

namespace {

struct SizeCase {
    ULONGLONG bytes;
    const char16_t* text;
};

} // namespace

TEST(SizeText, DecimalThresholdsBinaryUnitsAndPrintfRounding)
{
    const SizeCase cases[] = {
        {0, u"0 bytes"},
        {1, u"1 byte"},
        {2, u"2 bytes"},
        {1'000, u"1000 bytes"},
        {1'001, u"1.0 KB"},
        {1'280, u"1.2 KB"}, // exactly 1.25: printf rounds the tie to even
        {1'331, u"1.3 KB"},
        {1'000'000, u"976.6 KB"},
        {1'000'001, u"1.0 MB"},
        {1'000'000'000, u"953.7 MB"},
        {1'000'000'001, u"0.9 GB"},
        {4'294'967'296, u"4.0 GB"},
        {1'099'511'627'776, u"1024.0 GB"},
        {std::numeric_limits<ULONGLONG>::max(), u"17179869184.0 GB"},
    };
    for (const auto& c : cases) {
        // For example, 1,000,000 bytes is over 1000 KB and divides by 1024 to 976.5625, shown as
        // "976.6 KB"; 1,000,000,001 passes the MB threshold and gives about 0.93 GB, shown as "0.9
        // GB".
        EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
        WCHAR buffer[kSizeTextCapacity];
        FormatSizeText(c.bytes, buffer, kSizeTextCapacity);
        EXPECT_EQ(std::u16string(buffer), c.text) << c.bytes;
    }
}

TEST(SizeText, ByteCountIsUnsignedAndFitsTheSizeBuffer)
{
    WCHAR buffer[kSizeTextCapacity];
    const ULONGLONG largest = std::numeric_limits<ULONGLONG>::max();
    FormatByteCount(largest, buffer, kSizeTextCapacity);
    // The largest 64-bit value has 20 digits, and kSizeTextCapacity must hold them and the
    // terminator.
    EXPECT_EQ(std::u16string(buffer), u"18446744073709551615");
    EXPECT_EQ(ByteCountText(100'000'000'000), u"100000000000");
    EXPECT_EQ(ByteCountText(0), u"0");
}

TEST(SizeText, ShortBufferIsCutAndTerminated)
{
    WCHAR buffer[6] = {u'x', u'x', u'x', u'x', u'x', u'x'};
    // A buffer size of 5 keeps 4 units and a terminator, and 4 is returned; buffer[5] is still
    // 'x', so nothing was written past the size given.
    EXPECT_EQ(FormatSizeText(1'000'000, buffer, 5), 4u);
    EXPECT_EQ(std::u16string(buffer), u"976.");
    EXPECT_EQ(buffer[5], u'x');
}
