// Faults the machine really produces: a full disk, a user without rights, another device.
// The disks are small tmpfs mounts in a private mount namespace, and the user without
// rights is nobody when the tests run as root; each runs in a forked child of this
// process (see support/forked_check.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel_fixture.h"
#include "support/cannot_run_here.h"
#include "support/forked_check.h"

namespace {

using test_support::RunWithoutRights;
using test_support::RunWithTmpfs;

class RealFaultTest : public KernelTest {};

std::string Mount()
{
    return ScratchRoot() + "/mnt";
}

TEST_F(RealFaultTest, FullDiskFailsTheCopyCleanly)
{
    WriteHostFileOfSize(ScratchRoot() + "/two-mib", 2 << 20);
    RunWithTmpfs(Mount(), "1m", [] {
        const std::u16string source = u"T:\\two-mib";
        const std::u16string disk = u"T:\\mnt\\";
        WriteHostFile(Mount() + "/old", "old content");

        EXPECT_FALSE(CopyFileExW(source.c_str(), (disk + u"copy").c_str(), nullptr, nullptr, nullptr, 0));
        EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
        EXPECT_FALSE(CopyFileExW(source.c_str(), (disk + u"old").c_str(), nullptr, nullptr, nullptr, 0));
        EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
        EXPECT_EQ(ReadHostFile(Mount() + "/old"), "old content");
        EXPECT_EQ(HostNames(Mount()), std::vector<std::string>{"old"}); // nothing partial left

        HANDLE file = CreateFileW((disk + u"written").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        const std::string block(64 * 1024, 'x');
        BOOL ok = TRUE;
        DWORD written = 0;
        for (int i = 0; i < 32 && ok; ++i)
            ok = WriteFile(file, block.data(), DWORD(block.size()), &written, nullptr);
        EXPECT_FALSE(ok);
        EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
        CloseHandle(file);
    });
}

TEST_F(RealFaultTest, MovesToAnotherDeviceCopyThenRemoveTheSource)
{
    RunWithTmpfs(Mount(), "64m", [this] {
        const std::string disk = Host(); // the scratch drive, another device than the tmpfs
        WriteHostFile(Mount() + "/file", "payload");
        ::mkdir((Mount() + "/tree").c_str(), 0755);
        ::mkdir((Mount() + "/tree/sub").c_str(), 0700);
        WriteHostFile(Mount() + "/tree/sub/deep", "deep");
        ::symlink("../../outside", (Mount() + "/tree/sub/link").c_str());

        EXPECT_FALSE(MoveFileW(u"T:\\mnt\\file", Win("file").c_str()));
        EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
        EXPECT_TRUE(HostExists(Mount() + "/file"));

        ASSERT_TRUE(
            MoveFileWithProgressW(u"T:\\mnt\\file", Win("file").c_str(), nullptr, nullptr, MOVEFILE_COPY_ALLOWED));
        EXPECT_EQ(ReadHostFile(disk + "/file"), "payload");
        ASSERT_TRUE(
            MoveFileWithProgressW(u"T:\\mnt\\tree", Win("tree").c_str(), nullptr, nullptr, MOVEFILE_COPY_ALLOWED));
        EXPECT_EQ(ReadHostFile(disk + "/tree/sub/deep"), "deep");
        char link[64] = {};
        ASSERT_GT(::readlink((disk + "/tree/sub/link").c_str(), link, sizeof link), 0);
        EXPECT_STREQ(link, "../../outside");
        struct stat sub {};
        ASSERT_EQ(::stat((disk + "/tree/sub").c_str(), &sub), 0);
        EXPECT_EQ(sub.st_mode & 0777, 0700u);
        EXPECT_TRUE(HostNames(Mount()).empty());
        EXPECT_EQ(HostNames(disk), (std::vector<std::string>{"file", "tree"}));
    });
}

// Every report of the copy appends to one file of the tree, as a program still writing it
// would: that file stays at the source whole, the rest moves, and the call says why.
DWORD AppendToTheGrowingFile(LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE,
                             void*)
{
    const int fd = ::open((Mount() + "/tree/grow").c_str(), O_WRONLY | O_APPEND);
    EXPECT_EQ(::write(fd, "+", 1), 1);
    ::close(fd);
    return PROGRESS_CONTINUE;
}

TEST_F(RealFaultTest, ATreeMovedToAnotherDeviceKeepsWhatChangedDuringItsCopy)
{
    RunWithTmpfs(Mount(), "16m", [this] {
        ::mkdir((Mount() + "/tree").c_str(), 0755);
        ::mkdir((Mount() + "/tree/sub").c_str(), 0755);
        WriteHostFile(Mount() + "/tree/grow", "grow");
        WriteHostFile(Mount() + "/tree/sub/steady", "steady");

        EXPECT_FALSE(MoveFileWithProgressW(u"T:\\mnt\\tree", Win("tree").c_str(), AppendToTheGrowingFile, nullptr,
                                           MOVEFILE_COPY_ALLOWED));
        EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
        const std::string grown = ReadHostFile(Mount() + "/tree/grow");
        EXPECT_EQ(grown.substr(0, 4), "grow");
        EXPECT_GT(grown.size(), 4u);
        EXPECT_EQ(HostNames(Mount() + "/tree"), std::vector<std::string>{"grow"}) << "what did not change has moved";
        EXPECT_EQ(ReadHostFile(Host("tree/sub/steady")), "steady");
        EXPECT_EQ(ReadHostFile(Host("tree/grow")).substr(0, 4), "grow");
    });
}

// The modes alone deny the user: a read-only folder and file, and a folder no one may
// list; another folder is open to all. Modes bind even the owner, so the test needs no
// other user unless it runs as root.
TEST_F(RealFaultTest, AUserWithoutRightsIsDeniedAccess)
{
    const std::string locked = Host("locked");
    ::mkdir(locked.c_str(), 0755);
    WriteHostFile(locked + "/file", "mine");
    ::chmod((locked + "/file").c_str(), 0444);
    ::mkdir((locked + "/private").c_str(), 0);
    ::mkdir((locked + "/open").c_str(), 0777);
    ::chmod((locked + "/open").c_str(), 0777);
    ::chmod(locked.c_str(), 0555);

    RunWithoutRights([&] {
        const std::u16string folder = Win("locked/");
        const std::u16string file = folder + u"file";
        WIN32_FIND_DATAW data;
        const struct {
            const char* label;
            BOOL ok;
        } calls[] = {
            {"create folder", CreateDirectoryW((folder + u"new").c_str(), nullptr)},
            {"delete file", DeleteFileW(file.c_str())},
            {"rename file", MoveFileW(file.c_str(), (folder + u"renamed").c_str())},
            {"copy into", CopyFileExW(file.c_str(), (folder + u"copy").c_str(), nullptr, nullptr, nullptr, 0)},
            {"write file",
             CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr) != INVALID_HANDLE_VALUE},
            {"list private", FindFirstFileW((folder + u"private\\*.*").c_str(), &data) != INVALID_HANDLE_VALUE},
        };
        for (const auto& call : calls) {
            EXPECT_FALSE(call.ok) << call.label;
        }
        SetLastError(0);
        EXPECT_FALSE(CreateDirectoryW((folder + u"new").c_str(), nullptr));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_FALSE(FindFirstFileW((folder + u"private\\*.*").c_str(), &data) != INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        EXPECT_TRUE(CopyFileExW(file.c_str(), (folder + u"open\\copy").c_str(), nullptr, nullptr, nullptr,
                                COPY_FILE_FAIL_IF_EXISTS));
    });

    ::chmod(locked.c_str(), 0755);
    ::chmod((locked + "/private").c_str(), 0755);
    EXPECT_EQ(ReadHostFile(locked + "/file"), "mine");
    EXPECT_EQ(HostNames(locked), (std::vector<std::string>{"file", "open", "private"}));
    EXPECT_EQ(ReadHostFile(locked + "/open/copy"), "mine"); // what the user may do still works
}

// Only the owner may change a file's attributes, and the test user owns what it makes:
// this one needs root, to prepare a file for a user who does not own it.
TEST_F(RealFaultTest, AnotherUsersFileKeepsItsAttributes)
{
    TW_NEEDS(::geteuid() == 0, "root (a file owned by another user)");
    WriteHostFile(Host("file"), "mine");
    ::chmod(Host("file").c_str(), 0644);

    RunWithoutRights([&] {
        EXPECT_FALSE(SetFileAttributesW(Win("file").c_str(), FILE_ATTRIBUTE_READONLY));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    });

    struct stat item {};
    ASSERT_EQ(::stat(Host("file").c_str(), &item), 0);
    EXPECT_EQ(item.st_mode & 0777, 0644u);
}

} // namespace
