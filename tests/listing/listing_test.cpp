/*
 * Drives the listing workers end to end through the fixture: each test builds host folders, starts
 * a folder, subfolder, drive, server or share listing addressed to a window with a tag, then pumps
 * messages until the receiver holds one more result and takes its FileList. Checks cover which
 * items are kept, the fields filled per item, the size and date cell texts, type texts and icons
 * compared against the shared type cache, error codes, and tags that come back unchanged. appState
 * flags set between listings change the next listing's result, so one test can compare both
 * settings.
 */
#include "listing/listing_workers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "listing/type_cache.h"
#include "listing_fixture.h"
#include "platform/net/net_enum.h"
#include "platform/ui/app_messages.h"
#include "support/host_files.h"

namespace listing_test {
namespace {

using test_support::WriteHostFile;

// Turns a possibly null WCHAR pointer into a string, with null shown as "(null)", so a missing
// text fails an EXPECT_EQ with readable output; comparisons with u"" below therefore demand an
// empty string, not a null pointer.
std::u16string Text(const WCHAR* text)
{
    return text ? std::u16string(text) : std::u16string(u"(null)");
}

// Linear search comparing the whole name unit by unit, so the match is case-sensitive; returns the
// first match, or null when no record has that name.
const FileDetail* Find(const FileList& list, std::u16string_view name)
{
    for (const FileDetail& item : list) {
        if (name == item.name)
            return &item;
    }
    return nullptr;
}

// 2021-03-04 05:06:07 UTC.
void SetModified(const fs::path& path)
{
    // Index 0 is the access time and index 1 the modification time; both get the same whole second
    // with zero nanoseconds, so files and folders show the same minute in the date cell.
    const timespec times[2] = {{1614834367, 0}, {1614834367, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class ListingTest : public ListingFixture {
protected:
    // Starts a folder listing of the fixture place for `name` and waits for its single result; the
    // tag defaults to 0 when the test does not check it.
    std::unique_ptr<FileList> ListFolder(const std::string& name, WPARAM tag = 0)
    {
        StartFolderListing(PlaceOf(name), ToWindow(tag));
        return Take();
    }

    // Call once per started listing: it waits for exactly one result beyond those already counted.
    std::unique_ptr<FileList> Take()
    {
        PumpUntilReceived(receiver.received + 1);
        // After a fatal failure while pumping there is no result to read, so null is returned and
        // ASSERT_TRUE(list) in the caller stops the test.
        if (HasFatalFailure())
            return nullptr;
        Receiver::Result& result = receiver.results.back();
        EXPECT_EQ(result.message, WM_LISTING_RESULT);
        // Moving the list out leaves the receiver's slot null, but its tag and message stay
        // readable afterwards.
        return std::move(result.list);
    }
};

TEST_F(ListingTest, FolderItemsCarryNameSizeDateAndType)
{
    const fs::path folder = MakeFolder("items");
    WriteHostFile(folder / "notes.txt", "hello");
    SetModified(folder / "notes.txt");
    fs::create_directory(folder / "Sub");
    SetModified(folder / "Sub");
    WriteHostFile(folder / ".cache", "x");

    auto list = ListFolder("items", 17);
    ASSERT_TRUE(list);
    // The tag given when starting, 17, must come back with the result.
    EXPECT_EQ(receiver.results.back().tag, 17u);
    EXPECT_EQ(list->error, 0);
    ASSERT_EQ(list->GetSize(), 2); // no ".", "..", nor the hidden file

    const FileDetail* file = Find(*list, u"notes.txt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN), 0u);
    EXPECT_EQ(file->size, 5u);
    EXPECT_EQ(SizeCellText(*file), u"5 bytes");
    EXPECT_EQ(DateCellText(*file), u"2021-03-04 05:06");
    // The expected entry is looked up through another name with an upper-cased extension, so this
    // also relies on the cache sharing one entry per extension whatever its case.
    EXPECT_EQ(file->typeText, SharedTypeCache().ForItem(u"other.TXT", 0).typeName);
    EXPECT_EQ(file->iconIndex, SharedTypeCache().ForItem(u"other.TXT", 0).iconIndex);

    const FileDetail* sub = Find(*list, u"Sub");
    ASSERT_TRUE(sub);
    EXPECT_NE(sub->attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    // A folder gets size 0, and its size cell is empty rather than "0 bytes".
    EXPECT_EQ(sub->size, 0u);
    EXPECT_EQ(SizeCellText(*sub), u"");
    EXPECT_EQ(DateCellText(*sub), u"2021-03-04 05:06");
    EXPECT_EQ(sub->typeText, SharedTypeCache().ForItem(u"any", FILE_ATTRIBUTE_DIRECTORY).typeName);

    // With hidden files shown the dot file joins the list, giving 3 items; "." and ".." stay out.
    appState.showHiddenFiles = true;
    list = ListFolder("items");
    ASSERT_EQ(list->GetSize(), 3);
    const FileDetail* hidden = Find(*list, u".cache");
    ASSERT_TRUE(hidden);
    EXPECT_NE(hidden->attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(ListingTest, HiddenOnlyFolderIsAnEmptyListWithoutError)
{
    const fs::path folder = MakeFolder("hidden-only");
    WriteHostFile(folder / ".profile", "x");
    fs::create_directory(folder / ".config");

    // Filtering out every entry is not a failure: the list is empty and error stays 0.
    auto list = ListFolder("hidden-only");
    EXPECT_EQ(list->GetSize(), 0);
    EXPECT_EQ(list->error, 0);
}

TEST_F(ListingTest, FourGibibyteFileKeepsItsHighSizeWord)
{
    const fs::path folder = MakeFolder("large");
    std::ofstream(folder / "disk.img").close();
    // 4294967296 is 2^32, so the low 32-bit word is 0 and the high word 1; a size kept in the low
    // word alone would read 0.
    fs::resize_file(folder / "disk.img", 4294967296ull); // sparse: no space is used

    auto list = ListFolder("large");
    ASSERT_EQ(list->GetSize(), 1);
    EXPECT_EQ((*list)[0].size, 4294967296ull);
    // 4294967296 divided by 1024^3 is exactly 4, shown with one decimal.
    EXPECT_EQ(SizeCellText((*list)[0]), u"4.0 GB");

    // With sizes in bytes the cell is the plain count, with no unit and no separators.
    appState.sizesInBytes = true;
    list = ListFolder("large");
    EXPECT_EQ(SizeCellText((*list)[0]), u"4294967296");
}

TEST_F(ListingTest, ExtensionAsTypeShowsTheUpperCasedExtension)
{
    const fs::path folder = MakeFolder("extensions");
    fs::create_directory(folder / "Folder.d");
    WriteHostFile(folder / "Makefile", "");
    WriteHostFile(folder / "report.final.doc", "");
    appState.showExtensionAsType = true;

    auto list = ListFolder("extensions");
    ASSERT_EQ(list->GetSize(), 3);
    // "Folder.d" has a dot but is a folder, and "Makefile" has no dot; both get an empty type
    // text, while the file with two dots shows only its last extension, upper-cased.
    EXPECT_EQ(Text(Find(*list, u"Folder.d")->typeText), u"");
    EXPECT_EQ(Text(Find(*list, u"Makefile")->typeText), u"");
    EXPECT_EQ(Text(Find(*list, u"report.final.doc")->typeText), u"DOC");
}

TEST_F(ListingTest, FailedFirstSearchDeliversTheSystemError)
{
    StartFolderListing(u"C:\\no such folder\\", ToWindow(3));
    // A failed first search still delivers a list to the requester: empty, with the system error
    // and the original tag 3.
    auto list = Take();
    EXPECT_EQ(list->GetSize(), 0);
    EXPECT_EQ(list->error, static_cast<int>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(receiver.results.back().tag, 3u);
}

TEST_F(ListingTest, EmptyDriveRootIsAnEmptyListWithoutError)
{
    // A drive root has no "." and "..", so an empty one finds nothing at all; both the
    // browser's and the tree's patterns must still show it as an empty place.
    StartFolderListing(u"X:\\", ToWindow(0));
    auto list = Take();
    EXPECT_EQ(list->GetSize(), 0);
    EXPECT_EQ(list->error, 0);

    // The subfolder listing of the same empty root must also arrive empty with error 0.
    StartSubfolderListing(u"X:\\", ToWindow(0));
    list = Take();
    EXPECT_EQ(list->GetSize(), 0);
    EXPECT_EQ(list->error, 0);
}

TEST_F(ListingTest, SubfoldersAreTheFoldersOnly)
{
    const fs::path folder = MakeFolder("tree");
    fs::create_directory(folder / "Docs");
    fs::create_directory(folder / ".git");
    WriteHostFile(folder / "file.txt", "x");

    // The tree passes paths with their trailing backslash.
    StartSubfolderListing(PlaceOf("tree"), ToWindow(0));
    // Only "Docs" stays: ".git" is hidden and "file.txt" is not a folder.
    auto list = Take();
    EXPECT_EQ(list->error, 0);
    ASSERT_EQ(list->GetSize(), 1);
    EXPECT_EQ(Text((*list)[0].name), u"Docs");
    EXPECT_NE((*list)[0].attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    // A subfolder carries the cache's folder icon.
    EXPECT_EQ((*list)[0].iconIndex, SharedTypeCache().ForItem(u"a", FILE_ATTRIBUTE_DIRECTORY).iconIndex);

    appState.showHiddenFiles = true;
    StartSubfolderListing(PlaceOf("tree"), ToWindow(0));
    // With hidden files shown, ".git" is kept too, making 2.
    EXPECT_EQ(Take()->GetSize(), 2);
}

TEST_F(ListingTest, DrivesAreNamedWithTheirLabelsAndSized)
{
    StartDriveListing(ToWindow(9));
    auto list = Take();
    EXPECT_EQ(list->error, 0);
    // The fixture's two drives arrive in letter order; the second carries its label in brackets
    // after the letter.
    ASSERT_EQ(list->GetSize(), 2);
    EXPECT_EQ(Text((*list)[0].name), u"C:");
    const FileDetail& backup = (*list)[1];
    EXPECT_EQ(Text(backup.name), u"X: [Backup]");
    // A drive gets a non-zero size and a size cell, but no date text and no attributes, so it is
    // not marked as a directory.
    EXPECT_GT(backup.size, 0u);
    EXPECT_NE(SizeCellText(backup), u"");
    EXPECT_EQ(DateCellText(backup), u"");
    EXPECT_EQ(backup.attributes, 0u);

    // Drives keep their type name when the extension is asked for.
    appState.showExtensionAsType = true;
    StartDriveListing(ToWindow(9));
    // The drive's type text stays the cache's drive-root type name rather than becoming an
    // extension text.
    EXPECT_EQ(Take()->operator[](1).typeText, SharedTypeCache().ForDriveRoot(u"X:\\").typeName);
}

TEST_F(ListingTest, ServersAndSharesDeliverWhatTheNetworkAnswers)
{
    std::vector<std::u16string> servers;
    // The network is asked directly first, so the expectations follow whatever this machine's
    // network answers instead of fixed values.
    const DWORD serverStatus = EnumerateNetServers({}, servers);
    StartServerListing(ToWindow(1));
    auto list = Take();
    EXPECT_EQ(list->error, static_cast<int>(serverStatus));
    // On success the server count depends on the network, so the size is checked only on failure.
    if (serverStatus != ERROR_SUCCESS) {
        EXPECT_EQ(list->GetSize(), 0);
    }

    // The browser passes \\server\, the tree the bare name: both list the same.
    std::vector<NetShare> shares;
    // The status for a host that is not expected to exist; both spellings of the server must
    // deliver this same status and no shares.
    const DWORD shareStatus = EnumerateNetShares(u"\\\\tarnwick-no-such-host", shares);
    for (const char16_t* server : {u"\\\\tarnwick-no-such-host\\", u"tarnwick-no-such-host"}) {
        StartShareListing(server, ToWindow(2));
        list = Take();
        EXPECT_EQ(list->error, static_cast<int>(shareStatus));
        EXPECT_EQ(list->GetSize(), 0);
    }
}

TEST_F(ListingTest, TagsComeBackUnchangedWhenResultsCross)
{
    WriteHostFile(MakeFolder("first") / "one.txt", "");
    WriteHostFile(MakeFolder("second") / "two.txt", "");
    // Tags may be pointers (the tree passes its items), so all of WPARAM survives.
    const WPARAM firstTag = ~WPARAM(0) - 5;
    const WPARAM secondTag = 6;
    StartFolderListing(PlaceOf("first"), ToWindow(firstTag));
    StartFolderListing(PlaceOf("second"), ToWindow(secondTag));
    // Waits for both results; the loop below matches each result by its tag, so the order of
    // arrival is not assumed.
    PumpUntilReceived(2);

    for (const Receiver::Result& result : receiver.results) {
        ASSERT_EQ(result.list->GetSize(), 1);
        EXPECT_EQ(Text((*result.list)[0].name), result.tag == firstTag ? u"one.txt" : u"two.txt");
        EXPECT_TRUE(result.tag == firstTag || result.tag == secondTag);
    }
    // Two different tags came back, so neither result was delivered twice.
    EXPECT_NE(receiver.results[0].tag, receiver.results[1].tag);
}

} // namespace
} // namespace listing_test
