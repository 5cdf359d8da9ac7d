// Enumeration: what the listing, the search and the file operations see of a folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "kernel_fixture.h"
#include "platform/kernel/host_path.h"
#include "support/temp_drives.h"

namespace {

using Listing = std::map<std::u16string, WIN32_FIND_DATAW>;

// Every entry of a search, or nullopt-like empty map plus the error when it fails.
Listing List(const std::u16string& pattern, DWORD* error = nullptr)
{
    // The entries are keyed by name, so the result comes out sorted and does not depend on the
    // order the search returns them in. On failure, the map is empty and error holds the code.
    Listing entries;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (error)
        *error = find == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do
        entries[data.cFileName] = data;
    while (FindNextFileW(find, &data));
    // The loop stops when FindNextFileW fails, and that failure must mean the end of the listing,
    // not some other error.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(find));
    return entries;
}

ULONGLONG SizeOf(const WIN32_FIND_DATAW& data)
{
    // The high word is shifted up 32 bits. For example, 5 GiB is high word 1 and low word
    // 1073741824.
    return (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

class FindFilesTest : public KernelTest {};

TEST_F(FindFilesTest, ListsEntriesWithAttributesSizesAndTimes)
{
    WriteHostFile(Host("plain.txt"), "hello");
    WriteHostFile(Host(".hidden"), "");
    WriteHostFile(Host("locked"), "");
    ::chmod(Host("locked").c_str(), 0444);
    ::mkdir(Host("folder").c_str(), 0777);
    ::symlink("folder", Host("to-folder").c_str());
    ::symlink("plain.txt", Host("to-file").c_str());
    ::symlink("loop", Host("loop").c_str()); // a link to itself must not hang anything
    ::mkfifo(Host("fifo").c_str(), 0666);
    // Sizes above 4 GiB need both words; a sparse file costs nothing.
    const int fd = ::open(Host("big").c_str(), O_CREAT | O_WRONLY, 0666);
    // 5 << 30 is 5368709120 bytes, which needs the high word.
    ASSERT_EQ(::ftruncate(fd, 5LL << 30), 0);
    ::close(fd);
    struct timespec times[2] = {{1000000000, 0}, {1234567890, 500}};
    ::utimensat(AT_FDCWD, Host("plain.txt").c_str(), times, 0);

    const Listing entries = List(Win("*.*"));
    // Eleven entries: the nine created items plus "." and "..".
    ASSERT_EQ(entries.size(), 11u);
    const struct {
        std::u16string name;
        DWORD attributes;
    } expected[] = {
        {u".", FILE_ATTRIBUTE_DIRECTORY},
        {u"..", FILE_ATTRIBUTE_DIRECTORY},
        {u"plain.txt", FILE_ATTRIBUTE_NORMAL},
        {u".hidden", FILE_ATTRIBUTE_HIDDEN},
        {u"locked", FILE_ATTRIBUTE_READONLY},
        {u"folder", FILE_ATTRIBUTE_DIRECTORY},
        {u"to-folder", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT},
        {u"to-file", FILE_ATTRIBUTE_REPARSE_POINT},
        {u"loop", FILE_ATTRIBUTE_REPARSE_POINT},
        {u"fifo", FILE_ATTRIBUTE_SYSTEM},
        {u"big", FILE_ATTRIBUTE_NORMAL},
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(entries.count(e.name)) << Utf16ToUtf8(e.name);
        EXPECT_EQ(entries.at(e.name).dwFileAttributes, e.attributes) << Utf16ToUtf8(e.name);
    }
    EXPECT_EQ(SizeOf(entries.at(u"plain.txt")), 5u);
    EXPECT_EQ(SizeOf(entries.at(u"big")), 5ULL << 30);
    // A link reports a size of 0, not the 5 bytes of its target.
    EXPECT_EQ(SizeOf(entries.at(u"to-file")), 0u);
    // 2009-02-13 23:31:30 UTC plus 500 ns, in 100 ns units since 1601.
    EXPECT_EQ(FileTimeToU64(entries.at(u"plain.txt").ftLastWriteTime), 12879041490ULL * 10000000 + 5);
}

TEST_F(FindFilesTest, PatternsSelectTheEntries)
{
    ::mkdir(Host("d").c_str(), 0777);
    for (const char* name : {"a.txt", "b.TXT", "notes.txt.bak", "README"})
        WriteHostFile(Host(std::string("d/") + name), "");
    const auto names = [&](const std::u16string& pattern) {
        std::vector<std::u16string> found;
        for (const auto& [name, data] : List(pattern))
            found.push_back(name);
        return found;
    };
    // Names are compared by UTF-16 code unit, so "README" sorts before "a.txt".
    const std::vector<std::u16string> all{u".", u"..", u"README", u"a.txt", u"b.TXT", u"notes.txt.bak"};
    EXPECT_EQ(names(Win("d\\*.*")), all);
    EXPECT_EQ(names(Win("d\\\\*.*")), all); // the folder tree's doubled backslash
    EXPECT_EQ(names(Win("d\\*")), all);
    // Matching ignores case, so "b.TXT" matches. "notes.txt.bak" does not match, because the
    // pattern's extension must end the name.
    EXPECT_EQ(names(Win("d\\*.txt")), (std::vector<std::u16string>{u"a.txt", u"b.TXT"}));
    // "?" matches exactly one character.
    EXPECT_EQ(names(Win("d\\?.txt")), (std::vector<std::u16string>{u"a.txt", u"b.TXT"}));
    EXPECT_EQ(names(Win("d\\readme")), std::vector<std::u16string>{}); // a plain path is exact
    EXPECT_EQ(names(Win("d\\README")), std::vector<std::u16string>{u"README"});
    // A pattern without wildcards that names a folder returns that folder's own entry, not its
    // contents.
    EXPECT_EQ(names(Win("d")), std::vector<std::u16string>{u"d"}); // the folder's own entry

    DWORD error = 0;
    // No match inside an existing folder gives ERROR_FILE_NOT_FOUND. A missing folder anywhere in
    // the path gives ERROR_PATH_NOT_FOUND.
    List(Win("d\\*.none"), &error);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    List(Win("missing\\*.*"), &error);
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
    List(Win("missing\\file"), &error);
    EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);
    List(Win("d\\missing"), &error);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
}

TEST_F(FindFilesTest, DriveRootsHaveNoDotEntriesAndFailWhenEmpty)
{
    ::mkdir(Host("empty").c_str(), 0777);
    ::mkdir(Host("full").c_str(), 0777);
    WriteHostFile(Host("full/only"), "");
    const test_support::ScopedDriveTable drives("E=" + Host("empty") + ";F=" + Host("full"));
    DWORD error = 0;
    // Drive E maps to an empty folder. With no "." or ".." at a root, its search finds nothing and
    // fails.
    List(u"E:\\*.*", &error);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    const Listing root = List(u"F:\\*.*");
    ASSERT_EQ(root.size(), 1u);
    EXPECT_TRUE(root.count(u"only"));
}

TEST_F(FindFilesTest, OddHostNamesCanBeListedOpenedAndDeleted)
{
    // The names hold a byte that is not valid UTF-8, a backslash, a colon and a line break. Each
    // file's content is its own host name.
    for (const char* name : {"bad\xFFname", "back\\slash", "co:lon", "new\nline"})
        WriteHostFile(Host(name), name);
    const Listing entries = List(Win("*.*"));
    // The four files plus "." and "..".
    ASSERT_EQ(entries.size(), 6u);
    for (const auto& [name, data] : entries) {
        if (name == u"." || name == u"..")
            continue;
        const std::u16string path = Win("") + name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << Utf16ToUtf8(name);
        char buffer[32] = {};
        DWORD read = 0;
        EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
        // Encoding the listed name back must give the exact host bytes, so the name mapping goes
        // both ways.
        EXPECT_EQ(std::string(buffer, read), EncodeHostName(name));
        CloseHandle(file);
        EXPECT_TRUE(DeleteFileW(path.c_str())) << Utf16ToUtf8(name);
    }
    EXPECT_TRUE(HostNames(Host()).empty());
}

TEST_F(FindFilesTest, EntriesRemovedDuringTheListingAreLeftOut)
{
    for (int i = 0; i < 50; ++i)
        WriteHostFile(Host("f" + std::to_string(i)), "");
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Win("*.*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    // The first entry comes from FindFirstFileW itself, before any file is removed.
    std::vector<std::u16string> seen{data.cFileName};
    for (int i = 0; i < 50; ++i)
        ::unlink(Host("f" + std::to_string(i)).c_str());
    while (FindNextFileW(find, &data))
        seen.push_back(data.cFileName);
    FindClose(find);
    // Only the dot entries, reported before anything was removed.
    EXPECT_EQ(seen, (std::vector<std::u16string>{u".", u".."}));

    // A folder removed while a search of it is open just ends that search.
    ::mkdir(Host("gone").c_str(), 0777);
    find = FindFirstFileW(Win("gone\\*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    ASSERT_EQ(::rmdir(Host("gone").c_str()), 0);
    while (FindNextFileW(find, &data)) {
    }
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(find));
    // Closing the same search handle a second time fails with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(FindClose(find));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

} // namespace
