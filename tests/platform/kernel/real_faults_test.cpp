// Faults the machine really produces: a full disk, a user without rights, another device.
// Each runs this binary again in the situation: a small tmpfs in a private mount
// namespace (unshare -Urm), or the user nobody (setpriv), so CI running as root can
// see them. The inner halves are DISABLED_ so that only the outer test starts them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel_fixture.h"

namespace {

class RealFaultTest : public KernelTest {};

std::string Mount() { return ScratchRoot() + "/mnt"; }
std::string MountTmpfs(const char* size) {
    return "mount -t tmpfs -o size=" + std::string(size) + " none " + Mount() + " &&";
}

TEST_F(RealFaultTest, FullDiskFailsTheCopyCleanly) {
    ::mkdir(Mount().c_str(), 0777);
    WriteHostFileOfSize(ScratchRoot() + "/two-mib", 2 << 20);
    EXPECT_EQ(RunSelfInside("unshare -Urm", MountTmpfs("1m"), "RealFaultTest.DISABLED_FullDiskInside"), 0);
}

TEST_F(RealFaultTest, DISABLED_FullDiskInside) {
    const std::u16string source = u"T:\\two-mib";
    const std::u16string disk = u"T:\\mnt\\";
    WriteHostFile(Mount() + "/old", "old content");

    EXPECT_FALSE(CopyFileW(source.c_str(), (disk + u"copy").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_FALSE(CopyFileW(source.c_str(), (disk + u"old").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    EXPECT_EQ(ReadHostFile(Mount() + "/old"), "old content");
    EXPECT_EQ(HostNames(Mount()), std::vector<std::string>{"old"});  // nothing partial left

    HANDLE file = CreateFileW((disk + u"written").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const std::string block(64 * 1024, 'x');
    BOOL ok = TRUE;
    DWORD written = 0;
    for (int i = 0; i < 32 && ok; ++i) ok = WriteFile(file, block.data(), DWORD(block.size()), &written, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    CloseHandle(file);
}

TEST_F(RealFaultTest, MovesToAnotherDeviceCopyThenRemoveTheSource) {
    ::mkdir(Mount().c_str(), 0777);
    EXPECT_EQ(RunSelfInside("unshare -Urm", MountTmpfs("64m"), "RealFaultTest.DISABLED_CrossDeviceInside"), 0);
}

TEST_F(RealFaultTest, DISABLED_CrossDeviceInside) {
    const std::string disk = Host();  // the scratch drive, another device than the tmpfs
    WriteHostFile(Mount() + "/file", "payload");
    ::mkdir((Mount() + "/tree").c_str(), 0755);
    ::mkdir((Mount() + "/tree/sub").c_str(), 0700);
    WriteHostFile(Mount() + "/tree/sub/deep", "deep");
    ::symlink("../../outside", (Mount() + "/tree/sub/link").c_str());

    EXPECT_FALSE(MoveFileW(u"T:\\mnt\\file", Win("file").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
    EXPECT_TRUE(HostExists(Mount() + "/file"));

    ASSERT_TRUE(MoveFileExW(u"T:\\mnt\\file", Win("file").c_str(), MOVEFILE_COPY_ALLOWED));
    EXPECT_EQ(ReadHostFile(disk + "/file"), "payload");
    ASSERT_TRUE(MoveFileExW(u"T:\\mnt\\tree", Win("tree").c_str(), MOVEFILE_COPY_ALLOWED));
    EXPECT_EQ(ReadHostFile(disk + "/tree/sub/deep"), "deep");
    char link[64] = {};
    ASSERT_GT(::readlink((disk + "/tree/sub/link").c_str(), link, sizeof link), 0);
    EXPECT_STREQ(link, "../../outside");
    struct stat sub {};
    ASSERT_EQ(::stat((disk + "/tree/sub").c_str(), &sub), 0);
    EXPECT_EQ(sub.st_mode & 0777, 0700u);
    EXPECT_TRUE(HostNames(Mount()).empty());
    EXPECT_EQ(HostNames(disk), (std::vector<std::string>{"file", "tree"}));
}

TEST_F(RealFaultTest, ATreeMovedToAnotherDeviceKeepsWhatChangedDuringItsCopy) {
    ::mkdir(Mount().c_str(), 0777);
    EXPECT_EQ(RunSelfInside("unshare -Urm", MountTmpfs("16m"), "RealFaultTest.DISABLED_ChangedDuringTreeMoveInside"), 0);
}

// Every report of the copy appends to one file of the tree, as a program still writing it
// would: that file stays at the source whole, the rest moves, and the call says why.
DWORD AppendToTheGrowingFile(LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE,
                             void*) {
    const int fd = ::open((Mount() + "/tree/grow").c_str(), O_WRONLY | O_APPEND);
    EXPECT_EQ(::write(fd, "+", 1), 1);
    ::close(fd);
    return PROGRESS_CONTINUE;
}

TEST_F(RealFaultTest, DISABLED_ChangedDuringTreeMoveInside) {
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
}

TEST_F(RealFaultTest, AUserWithoutRightsIsDeniedAccess) {
    const std::string locked = Host("locked");
    ::mkdir(locked.c_str(), 0755);
    WriteHostFile(locked + "/file", "mine");
    ::mkdir((locked + "/private").c_str(), 0700);
    ::mkdir((locked + "/open").c_str(), 0777);
    ::chmod((locked + "/open").c_str(), 0777);
    EXPECT_EQ(RunSelfInside("setpriv --reuid=65534 --regid=65534 --clear-groups", "",
                            "RealFaultTest.DISABLED_NobodyInside"),
              0);
    EXPECT_EQ(ReadHostFile(locked + "/file"), "mine");
    EXPECT_EQ(HostNames(locked), (std::vector<std::string>{"file", "open", "private"}));
    EXPECT_EQ(ReadHostFile(locked + "/open/copy"), "mine");  // what nobody may do still works
}

TEST_F(RealFaultTest, DISABLED_NobodyInside) {
    const std::u16string locked = u"T:\\RealFaultTest.AUserWithoutRightsIsDeniedAccess\\locked\\";
    const std::u16string file = locked + u"file";
    WIN32_FIND_DATAW data;
    const struct {
        const char* label;
        BOOL ok;
    } calls[] = {
        {"create folder", CreateDirectoryW((locked + u"new").c_str(), nullptr)},
        {"delete file", DeleteFileW(file.c_str())},
        {"rename file", MoveFileW(file.c_str(), (locked + u"renamed").c_str())},
        {"copy into", CopyFileW(file.c_str(), (locked + u"copy").c_str(), FALSE)},
        {"write file", CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr) != INVALID_HANDLE_VALUE},
        {"list private", FindFirstFileW((locked + u"private\\*.*").c_str(), &data) != INVALID_HANDLE_VALUE},
        {"read-only flag", SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY)},
    };
    for (const auto& call : calls) {
        EXPECT_FALSE(call.ok) << call.label;
    }
    SetLastError(0);
    EXPECT_FALSE(CreateDirectoryW((locked + u"new").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(FindFirstFileW((locked + u"private\\*.*").c_str(), &data) != INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(CopyFileW(file.c_str(), (locked + u"open\\copy").c_str(), TRUE));
}

}  // namespace
