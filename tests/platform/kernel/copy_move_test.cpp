// Copies and moves never lose a file: cancels, failures and replaces leave either the
// old file or the complete new one under the destination name, and nothing half-written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include "kernel_fixture.h"
#include "support/ended_process.h"

namespace {

struct ProgressLog {
    std::vector<ULONGLONG> transferred;
    // This is the 1-based number of the callback call that cancels. The log holds at least one
    // value when the comparison runs, so 0 never matches.
    std::size_t cancelAtCall = 0; // 0: never
};

// Progress routine passed to CopyFileExW with a ProgressLog as its data. It first appends the
// transferred total, then compares the new log size with cancelAtCall. For example, with
// cancelAtCall 2 the first call sees size 1 and continues, and the second call sees size 2 and
// returns PROGRESS_CANCEL.
DWORD RecordProgress(LARGE_INTEGER, LARGE_INTEGER transferred, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE,
                     HANDLE, void* data)
{
    auto* log = static_cast<ProgressLog*>(data);
    log->transferred.push_back(static_cast<ULONGLONG>(transferred.QuadPart));
    return log->transferred.size() == log->cancelAtCall ? PROGRESS_CANCEL : PROGRESS_CONTINUE;
}

class CopyFileTest : public KernelTest {};

TEST_F(CopyFileTest, CopiesContentTimeAndPermissionsWithProgressPerChunk)
{
    const std::size_t size = 9 * 1024 * 1024 + 123; // several chunks and a tail
    WriteHostFileOfSize(Host("source"), size);
    ::chmod(Host("source").c_str(), 0640);
    // For utimensat, the first entry is the access time and the second the modification time. Only
    // the modification time, including its 700 ns, is checked on the copy.
    const struct timespec times[2] = {{1500000000, 0}, {1400000000, 700}};
    ::utimensat(AT_FDCWD, Host("source").c_str(), times, 0);

    ProgressLog log;
    ASSERT_TRUE(CopyFileExW(Win("source").c_str(), Win("copy").c_str(), RecordProgress, &log, nullptr, 0));
    EXPECT_EQ(ReadHostFile(Host("copy")), ReadHostFile(Host("source")));
    struct stat copy {};
    ASSERT_EQ(::stat(Host("copy").c_str(), &copy), 0);
    // Masking with 07777 drops the file-type bits, so only the permission bits are compared.
    EXPECT_EQ(copy.st_mode & 07777, 0640u);
    EXPECT_EQ(copy.st_mtim.tv_sec, 1400000000);
    EXPECT_EQ(copy.st_mtim.tv_nsec, 700);
    // Chunked progress needs at least three calls: a first one at 0, at least one in between, and
    // a last one at the full size.
    ASSERT_GE(log.transferred.size(), 3u);
    EXPECT_EQ(log.transferred.front(), 0u);
    EXPECT_EQ(log.transferred.back(), size);
    // The totals must never go down from one call to the next.
    EXPECT_TRUE(std::is_sorted(log.transferred.begin(), log.transferred.end()));
    // The folder holds exactly the source and its copy, so no temporary is left beside them.
    EXPECT_EQ(HostNames(Host()), (std::vector<std::string>{"copy", "source"}));
}

TEST_F(CopyFileTest, CancelOrFailureLeavesNoPartialFileAndKeepsTheOldOne)
{
    // At 12 MiB, a cancel on the second or third callback comes while data is still left to copy.
    WriteHostFileOfSize(Host("source"), 12 * 1024 * 1024);
    WriteHostFile(Host("existing"), "old content");

    ProgressLog cancelInNewFile{{}, 2}; // after the first chunk
    EXPECT_FALSE(CopyFileExW(Win("source").c_str(), Win("new").c_str(), RecordProgress, &cancelInNewFile, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_REQUEST_ABORTED);

    // The cancel comes on the third callback while the destination already exists, and the old
    // content must survive it.
    ProgressLog cancelInReplace{{}, 3};
    EXPECT_FALSE(
        CopyFileExW(Win("source").c_str(), Win("existing").c_str(), RecordProgress, &cancelInReplace, nullptr, 0));
    EXPECT_EQ(GetLastError(), ERROR_REQUEST_ABORTED);
    EXPECT_EQ(ReadHostFile(Host("existing")), "old content");

    // Setting the cancel flag before the call aborts the copy even though no progress routine is
    // given.
    BOOL cancel = TRUE;
    EXPECT_FALSE(CopyFileExW(Win("source").c_str(), Win("new").c_str(), nullptr, nullptr, &cancel, 0));
    EXPECT_EQ(GetLastError(), ERROR_REQUEST_ABORTED);

    // Only the two files that were there before: no partial copy, no temporary sibling.
    EXPECT_EQ(HostNames(Host()), (std::vector<std::string>{"existing", "source"}));

    // A FALSE fail-if-exists flag lets the plain copy replace the existing file in place.
    ASSERT_TRUE(CopyFileW(Win("source").c_str(), Win("existing").c_str(), FALSE));
    EXPECT_EQ(ReadHostFile(Host("existing")), ReadHostFile(Host("source")));
    EXPECT_EQ(HostNames(Host()), (std::vector<std::string>{"existing", "source"}));
}

TEST_F(CopyFileTest, AReplaceClearsTheTemporariesAKilledCopyLeftInItsFolder)
{
    // A copy killed between writing its hidden temporary and renaming it over the old
    // file leaves the temporary; so does a folder copy killed on its way to another file
    // system. The next replace into that folder clears them, and only them.
    const pid_t ended = test_support::EndedProcessId();
    // Names built from a process id and an index. Those from the ended process stand for
    // temporaries left by a killed copy.
    const std::string staleFile = test_support::TemporaryNameOf(ended, 0);
    const std::string staleTree = test_support::TemporaryNameOf(ended, 1);
    const std::string link = test_support::TemporaryNameOf(ended, 2);
    // This name uses the test's own running process, so the replace must leave it alone.
    const std::string running = test_support::TemporaryNameOf(::getpid(), 0x7ff);
    WriteHostFile(Host(staleFile), "half");
    ::mkdir(Host(staleTree).c_str(), 0777);
    ::mkdir(Host(staleTree + "/sub").c_str(), 0555);
    WriteHostFile(Host(staleTree + "/part"), "half");
    WriteHostFile(Host(running), "still being written");
    WriteHostFile(Host("other"), "precious");
    ::symlink("other", Host(link).c_str());
    WriteHostFile(Host("source"), "new");
    WriteHostFile(Host("existing"), "old");

    ASSERT_TRUE(CopyFileExW(Win("source").c_str(), Win("existing").c_str(), nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(ReadHostFile(Host("existing")), "new");
    EXPECT_EQ(ReadHostFile(Host("other")), "precious");
    // The expected names are sorted before comparing, because the generated temporary names may
    // sort anywhere among the plain ones.
    std::vector<std::string> left = {running, link, "existing", "other", "source"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(HostNames(Host()), left);
}

TEST_F(CopyFileTest, RefusesWhatItMustNotTouch)
{
    WriteHostFile(Host("file"), "data");
    WriteHostFile(Host("readonly"), "keep me");
    ::chmod(Host("readonly").c_str(), 0444);
    ::mkdir(Host("folder").c_str(), 0777);
    ::mkfifo(Host("fifo").c_str(), 0666);
    // Each row gives a source, a destination, the copy flags and the last error the copy must set.
    const struct {
        const char* label;
        std::string from, to;
        DWORD flags;
        DWORD error;
    } cases[] = {
        {"fail if exists", "file", "readonly", COPY_FILE_FAIL_IF_EXISTS, ERROR_FILE_EXISTS},
        {"read-only destination", "file", "readonly", 0, ERROR_ACCESS_DENIED},
        {"folder destination", "file", "folder", 0, ERROR_ACCESS_DENIED},
        {"folder source", "folder", "copy", 0, ERROR_ACCESS_DENIED},
        {"onto itself", "file", "file", 0, ERROR_SHARING_VIOLATION},
        {"missing source", "nothing", "copy", 0, ERROR_FILE_NOT_FOUND},
        {"missing destination folder", "file", "no/copy", 0, ERROR_PATH_NOT_FOUND},
    };
    for (const auto& c : cases) {
        // The first row shows the order of checks: the destination is read-only, yet
        // COPY_FILE_FAIL_IF_EXISTS makes the error ERROR_FILE_EXISTS, not ERROR_ACCESS_DENIED.
        EXPECT_FALSE(CopyFileExW(Win(c.from).c_str(), Win(c.to).c_str(), nullptr, nullptr, nullptr, c.flags))
            << c.label;
        EXPECT_EQ(GetLastError(), c.error) << c.label;
    }
    // A FIFO would block a reader or writer for ever: copying and opening refuse it at once.
    auto refused = std::async(std::launch::async, [&] {
        std::vector<std::pair<BOOL, DWORD>> results;
        // The FIFO calls run on another thread, and the main thread waits at most 30 seconds for
        // their results.
        const BOOL copied = CopyFileW(Win("fifo").c_str(), Win("copy").c_str(), FALSE);
        results.emplace_back(copied, GetLastError());
        // Opening the existing FIFO and CREATE_ALWAYS over it must both be refused, each with
        // ERROR_ACCESS_DENIED.
        for (DWORD disposition : {OPEN_EXISTING, CREATE_ALWAYS}) {
            HANDLE file =
                CreateFileW(Win("fifo").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr);
            results.emplace_back(file != INVALID_HANDLE_VALUE, GetLastError());
        }
        return results;
    });
    ASSERT_EQ(refused.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    for (const auto& [ok, error] : refused.get()) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    }

    EXPECT_EQ(ReadHostFile(Host("file")), "data");
    EXPECT_EQ(ReadHostFile(Host("readonly")), "keep me");
    // After all the refusals, no "copy" was created and no entry was added or removed.
    EXPECT_EQ(HostNames(Host()), (std::vector<std::string>{"fifo", "file", "folder", "readonly"}));
}

TEST_F(CopyFileTest, SymbolicLinksAreRecreatedNotFollowed)
{
    WriteHostFile(Host("target"), "data");
    ::symlink("target", Host("link").c_str());
    ::symlink("nowhere", Host("dangling").c_str());
    // A TRUE fail-if-exists flag is passed, and the copy of a link must be a new link rather than
    // a copy of its target's data.
    ASSERT_TRUE(CopyFileW(Win("link").c_str(), Win("link-copy").c_str(), TRUE));
    ASSERT_TRUE(CopyFileW(Win("dangling").c_str(), Win("dangling-copy").c_str(), TRUE));
    // readlink writes no terminating zero, so the buffer starts zeroed. The second read stores
    // "nowhere", which is longer than "target", so the reused buffer still ends in a zero.
    char buffer[64] = {};
    ASSERT_GT(::readlink(Host("link-copy").c_str(), buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "target");
    ASSERT_GT(::readlink(Host("dangling-copy").c_str(), buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "nowhere");
}

class MoveFileTest : public KernelTest {};

TEST_F(MoveFileTest, RenameNeverReplacesUnlessAskedAndNeverLosesTheSource)
{
    WriteHostFile(Host("a"), "A");
    WriteHostFile(Host("b"), "B");
    ::mkdir(Host("dir").c_str(), 0777);
    ::mkdir(Host("other").c_str(), 0777);

    // Without MOVEFILE_REPLACE_EXISTING, a move onto an existing file fails with
    // ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(MoveFileW(Win("a").c_str(), Win("b").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Moving a file onto itself fails without the replace flag, yet succeeds with it.
    EXPECT_FALSE(MoveFileW(Win("a").c_str(), Win("a").c_str()));
    // Even with the replace flag, a folder may not replace a folder, and a file may not replace a
    // folder.
    EXPECT_FALSE(MoveFileExW(Win("dir").c_str(), Win("other").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(MoveFileExW(Win("a").c_str(), Win("dir").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_TRUE(MoveFileExW(Win("a").c_str(), Win("a").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadHostFile(Host("a")), "A");
    EXPECT_EQ(ReadHostFile(Host("b")), "B");

    // With the flag, "a" replaces "b", so "b" now holds "A" and "a" is gone.
    EXPECT_TRUE(MoveFileExW(Win("a").c_str(), Win("b").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(ReadHostFile(Host("b")), "A");
    EXPECT_TRUE(MoveFileW(Win("dir").c_str(), Win("other\\dir").c_str())); // folders rename too
    EXPECT_TRUE(MoveFileW(Win("b").c_str(), Win("renamed").c_str()));
    // What is left: "dir" was moved into "other", and "b" was renamed.
    EXPECT_EQ(HostNames(Host()), (std::vector<std::string>{"other", "renamed"}));

    EXPECT_FALSE(MoveFileW(Win("missing").c_str(), Win("x").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A missing destination folder gives ERROR_PATH_NOT_FOUND, whereas a missing source gives
    // ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(MoveFileW(Win("renamed").c_str(), Win("no\\x").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(MoveFileTest, AttributeChangesAndDeletionFollowWindowsRules)
{
    WriteHostFile(Host("file"), "x");
    ::mkdir(Host("dir").c_str(), 0777);
    WriteHostFile(Host("dir/target"), "x");
    ::chmod(Host("dir/target").c_str(), 0444);
    ::symlink("dir", Host("dir-link").c_str());
    ::symlink("dir/target", Host("file-link").c_str());

    ASSERT_TRUE(SetFileAttributesW(Win("file").c_str(), FILE_ATTRIBUTE_READONLY));
    // After the call, the attributes read back as exactly FILE_ATTRIBUTE_READONLY, with no other
    // bit set.
    EXPECT_EQ(GetFileAttributesW(Win("file").c_str()), FILE_ATTRIBUTE_READONLY);
    EXPECT_FALSE(DeleteFileW(Win("file").c_str())); // read-only files are kept
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // Clearing the read-only attribute with FILE_ATTRIBUTE_NORMAL lets the delete go through.
    ASSERT_TRUE(SetFileAttributesW(Win("file").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(DeleteFileW(Win("file").c_str()));

    // Clearing a link's attributes before deleting it must not make its target writable.
    ASSERT_TRUE(SetFileAttributesW(Win("file-link").c_str(), 0));
    struct stat target {};
    ASSERT_EQ(::stat(Host("dir/target").c_str(), &target), 0);
    // The link's target keeps its 0444 mode after the link's attributes are cleared.
    EXPECT_EQ(target.st_mode & 0777, 0444u);
    EXPECT_TRUE(DeleteFileW(Win("file-link").c_str()));
    // A link to a folder goes with RemoveDirectoryW; the folder and its file stay.
    EXPECT_TRUE(RemoveDirectoryW(Win("dir-link").c_str()));
    EXPECT_EQ(HostNames(Host()), std::vector<std::string>{"dir"});
    // Only "dir" remains at the top, and its target file is still inside it.
    EXPECT_EQ(HostNames(Host("dir")), std::vector<std::string>{"target"});
}

} // namespace
