// The texts and the used-space bar the properties dialogs show.
#include <gtest/gtest.h>

#include "properties/engine/properties_text.h"
#include "properties/engine/used_space.h"

namespace {

// The cases fix where the form changes: up to 999 the bare count is shown, with "byte" for exactly
// 1; from 1000 the exact count follows in brackets; from 1001 the leading part becomes a unit with
// one decimal. 5,000,000,000 bytes reads 4.7 GB, the count divided by 1024 three times.
TEST(PropertiesText, SizeGetsTheExactCountFromOneThousandBytes)
{
    const struct {
        ULONGLONG bytes;
        const char16_t* text;
    } cases[] = {
        {0, u"0 bytes"},
        {1, u"1 byte"},
        {999, u"999 bytes"},
        {1000, u"1000 bytes (1000 bytes)"},
        {1001, u"1.0 KB (1001 bytes)"},
        {5'000'000'000ULL, u"4.7 GB (5000000000 bytes)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeWithBytesText(c.bytes), c.text) << c.bytes;
}

// The expected texts keep the exact spacing, including the two spaces after a singular "file" and
// the space after "folder"; hidden items add a bracketed count, even to "Empty".
TEST(PropertiesText, ContentsNameWhatWasCounted)
{
    const struct {
        int files, folders, hidden;
        const char16_t* text;
    } cases[] = {
        {0, 0, 0, u"Empty"},
        {1, 1, 0, u"1 file  and 1 folder "},
        {4, 1, 0, u"4 files and 1 folder "},
        {2, 0, 0, u"2 files"},
        {0, 3, 0, u"3 folders"},
        {1, 1, 2, u"1 file  and 1 folder  (2 hidden)"},
        {0, 0, 1, u"Empty (1 hidden)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContentsText(c.files, c.folders, c.hidden), c.text) << c.files << " " << c.folders;
}

// The first argument is taken from the total: 1000 − 250 gives 750 used.
TEST(PropertiesText, CapacityCountsWhatTheCallerCannotUseAsUsed)
{
    EXPECT_EQ(CapacityText(250, 1000), u"750 bytes used out of 1000 bytes");
}

// Position is the used share truncated, and the state turns to Warning below 40 % free and to
// Error below 10 % free; 99 of 1000 is 9.9 % free, so 90.1 % used shows as 90 with Error.
TEST(UsedSpace, BarShowsTheUsedShareAndWarnsAsFreeSpaceRunsShort)
{
    const struct {
        ULONGLONG freeBytes, total;
        int position;
        UsedSpaceState state;
    } cases[] = {
        {99, 1000, 90, UsedSpaceState::Error}, // 9.9 % free
        {100, 1000, 90, UsedSpaceState::Warning},
        {399, 1000, 60, UsedSpaceState::Warning},
        {400, 1000, 60, UsedSpaceState::Normal},
        {756, 1000, 24, UsedSpaceState::Normal}, // 75.6 % free: the used 24.4 % truncated
        {1000, 1000, 0, UsedSpaceState::Normal},
        {0, 0, 0, UsedSpaceState::Normal}, // a volume that reports no size: an empty bar
        {5, 0, 0, UsedSpaceState::Normal},
    };
    for (const auto& c : cases) {
        const UsedSpaceBar bar = UsedSpaceBarFor(FreePercent(c.freeBytes, c.total));
        EXPECT_EQ(bar.position, c.position) << c.freeBytes << " of " << c.total;
        EXPECT_EQ(bar.state, c.state) << c.freeBytes << " of " << c.total;
    }
}

} // namespace
