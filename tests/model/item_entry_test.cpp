#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/date_text.h"
#include "model/item_entry.h"
#include "platform/kernel/errors.h"
#include "support/temp_drives.h"

namespace {

// A drive C: of our own, so the lookups never depend on the machine's mounts.
const std::filesystem::path& TestDrive()
{
    static const std::filesystem::path drive = [] {
        const std::filesystem::path c = test_support::UseTempDrivesUntilExit("item-entry", {{'C', "c"}}) / "c";
        std::filesystem::create_directories(c / "Data");
        std::ofstream(c / "Data" / "notes.txt") << "twelve bytes";
        return c;
    }();
    return drive;
}

// The drive table is read once per process, at the first kernel call of any test.
const bool testDriveSetUp = !TestDrive().empty();

} // namespace

TEST(ItemEntry, ServerAndShareRootsAreFoldersWithoutAskingTheNetwork)
{
    for (const char16_t* path : {u"\\\\nosuchserver", u"\\\\nosuchserver\\share"}) {
        WIN32_FIND_DATAW entry;
        entry.nFileSizeLow = 7;
        entry.ftLastWriteTime.dwLowDateTime = 7;
        ASSERT_TRUE(GetItemEntry(path, entry));
        EXPECT_EQ(entry.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
        EXPECT_EQ(entry.nFileSizeLow, 0u);
        // A share's properties show "Unknown" dates.
        EXPECT_EQ(LongDateText(entry.ftLastWriteTime), u"Unknown");
        EXPECT_EQ(LongDateText(entry.ftCreationTime), u"Unknown");
    }
}

TEST(ItemEntry, LocalItemsAreLookedUpAndMissingOnesSetTheLastError)
{
    WIN32_FIND_DATAW entry;
    ASSERT_TRUE(GetItemEntry(u"C:\\Data\\notes.txt", entry));
    EXPECT_EQ(std::u16string(entry.cFileName), u"notes.txt");
    EXPECT_EQ(entry.nFileSizeLow, 12u);
    EXPECT_EQ(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);

    ASSERT_TRUE(GetItemEntry(u"C:\\Data", entry));
    EXPECT_NE(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);

    SetLastError(0);
    EXPECT_FALSE(GetItemEntry(u"C:\\Data\\gone.txt", entry));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    // notes.txt matches both, but neither names it.
    for (const char16_t* pattern : {u"C:\\Data\\*.txt", u"C:\\Data\\note?.txt"}) {
        EXPECT_FALSE(GetItemEntry(pattern, entry));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    }
}
