// Threads and their pause gate, change notification, volumes and file times.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

#include "kernel_fixture.h"
#include "platform/kernel/drive_table.h"
#include "support/temp_drives.h"

namespace {

using namespace std::chrono_literals;

// Progress routine for CopyFileExW. It stores the running total of bytes copied into the
// std::atomic<LONGLONG> passed as data, so the test thread can watch the copy from outside. It
// returns PROGRESS_CONTINUE, so the copy never stops on its own.
DWORD CountBytes(LARGE_INTEGER, LARGE_INTEGER transferred, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE,
                 void* data)
{
    static_cast<std::atomic<LONGLONG>*>(data)->store(transferred.QuadPart);
    return PROGRESS_CONTINUE;
}

class PauseGateTest : public KernelTest {};

TEST_F(PauseGateTest, APausedCopyMakesNoProgressUntilResumed)
{
    // 256u << 20 is 268435456 bytes (256 MiB).
    const std::size_t size = 256u << 20; // many chunks, so the pause lands inside the file
    WriteHostFileOfSize(Host("big"), size);
    std::atomic<LONGLONG> copied{0};
    std::atomic<bool> firstChunkSeen{false};
    const std::u16string from = Win("big"), to = Win("copy");
    HANDLE thread =
        BeginThread([&] { return CopyFileExW(from.c_str(), to.c_str(), CountBytes, &copied, nullptr, 0) ? 0u : 1u; });
    ASSERT_NE(thread, nullptr);
    // Spins until the first progress report or until the thread ends, so the suspension below
    // lands after the copy has begun. If the copy finishes first, the loop still ends and the
    // later checks fail instead of hanging.
    while (copied.load() == 0 && WaitForSingleObject(thread, 0) == WAIT_TIMEOUT)
        std::this_thread::yield();
    // SuspendThread returns the count held before the call: 0 on the first call and 1 on the
    // second, which leaves a count of 2.
    EXPECT_EQ(SuspendThread(thread), 0u);
    EXPECT_EQ(SuspendThread(thread), 1u); // counted, as on Windows
    std::this_thread::sleep_for(200ms);   // the chunk under way when the gate closed ends
    // Sampled only after the 200 ms wait, so the chunk in flight is already counted; any growth
    // after this means the gate let the copy run.
    const LONGLONG atPause = copied.load();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(copied.load(), atPause);
    // The copy must not have finished before the pause, or the check above proves nothing.
    EXPECT_LT(atPause, static_cast<LONGLONG>(size));
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);

    // ResumeThread also returns the count before the call. The first resume returns 2 and leaves
    // the thread paused at 1; only the second, returning 1, lets the copy go on.
    EXPECT_EQ(ResumeThread(thread), 2u);
    EXPECT_EQ(ResumeThread(thread), 1u);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(copied.load(), static_cast<LONGLONG>(size));
    // The handle outlives the thread until it is closed, and only once.
    EXPECT_EQ(ResumeThread(thread), 0u);
    EXPECT_TRUE(CloseHandle(thread));
    EXPECT_FALSE(CloseHandle(thread));
    // 0xFFFFFFFF is (DWORD)-1, the value SuspendThread returns on failure, here for a handle that
    // was already closed.
    EXPECT_EQ(SuspendThread(thread), 0xFFFFFFFFu);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

class ChangeNotificationTest : public KernelTest {};

TEST_F(ChangeNotificationTest, SignalsOnceUntilRearmed)
{
    const DWORD filter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                         FILE_NOTIFY_CHANGE_LAST_WRITE;
    // Watches the test's root folder alone (FALSE means not its subfolders) for name, size and
    // write-time changes.
    HANDLE watch = FindFirstChangeNotificationW(Win().c_str(), FALSE, filter);
    ASSERT_NE(watch, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WaitForSingleObject(watch, 0), WAIT_TIMEOUT);

    // The file is made straight on the host, not through the API, and the watch must still see it.
    WriteHostFile(Host("new"), "x");
    EXPECT_EQ(WaitForSingleObject(watch, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(watch, 0), WAIT_OBJECT_0); // stays signalled until re-armed
    // FindNextChangeNotification re-arms the watch; until it is called, a signalled watch answers
    // every wait at once.
    ASSERT_TRUE(FindNextChangeNotification(watch));
    EXPECT_EQ(WaitForSingleObject(watch, 0), WAIT_TIMEOUT);

    // A rename made through the API is a name change and signals the re-armed watch again.
    ASSERT_TRUE(MoveFileW(Win("new").c_str(), Win("renamed").c_str()));
    EXPECT_EQ(WaitForSingleObject(watch, 0), WAIT_OBJECT_0);
    EXPECT_TRUE(FindCloseChangeNotification(watch));

    // A folder that does not exist gives INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND; a UNC
    // root below also fails, though its error code is not checked.
    EXPECT_EQ(FindFirstChangeNotificationW(Win("missing").c_str(), FALSE, filter), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FindFirstChangeNotificationW(u"\\\\server\\share\\", FALSE, filter), INVALID_HANDLE_VALUE);
}

class VolumeTest : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        ::mkdir(Host("c").c_str(), 0777);
        ::mkdir(Host("d").c_str(), 0777);
        // Entries are separated by ';' and each reads LETTER=host folder, optionally followed by
        // "|label" and then "|type". So C maps to c with no label, D to d labelled Backup, E to d
        // as a cdrom with an empty label, and Z to the test folder labelled Net as remote.
        drives = std::make_unique<test_support::ScopedDriveTable>(
            "C=" + Host("c") + ";D=" + Host("d") + "|Backup;E=" + Host("d") + "||cdrom;Z=" + Host() + "|Net|remote");
    }
    void TearDown() override { drives.reset(); }
    std::unique_ptr<test_support::ScopedDriveTable> drives;
};

TEST_F(VolumeTest, DrivesComeFromTheTable)
{
    // Bit n stands for the letter 'A' + n: C=2, D=3, E=4 and Z=25 give 0x200001C, one bit per
    // table entry.
    EXPECT_EQ(GetLogicalDrives(), (1u << 2) | (1u << 3) | (1u << 4) | (1u << 25));
    EXPECT_EQ(GetDriveTypeW(u"C:\\"), DRIVE_FIXED);
    EXPECT_EQ(GetDriveTypeW(u"E:\\"), DRIVE_CDROM);
    EXPECT_EQ(GetDriveTypeW(u"Z:\\"), DRIVE_REMOTE);
    // A letter absent from the table has no root, while a UNC root is reported as remote with no
    // table entry at all.
    EXPECT_EQ(GetDriveTypeW(u"Q:\\"), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveTypeW(u"\\\\server\\share\\"), DRIVE_REMOTE);

    WCHAR label[256], fileSystem[256];
    ASSERT_TRUE(GetVolumeInformationW(u"D:\\", label, 256, nullptr, nullptr, nullptr, fileSystem, 256));
    EXPECT_EQ(std::u16string(label), u"Backup");
    EXPECT_FALSE(std::u16string(fileSystem).empty());
    // C's entry has no label field, so its label is empty; a null file-system buffer of size 0 is
    // accepted.
    ASSERT_TRUE(GetVolumeInformationW(u"C:\\", label, 256, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(std::u16string(label), u"");
    // A drive that is not in the table yields no volume information.
    EXPECT_FALSE(GetVolumeInformationW(u"Q:\\", label, 256, nullptr, nullptr, nullptr, nullptr, 0));

    ULARGE_INTEGER available, total, free;
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"C:\\", &available, &total, &free));
    EXPECT_GT(total.QuadPart, 0u);
    EXPECT_LE(available.QuadPart, total.QuadPart);
}

TEST(FileTimeTest, ConvertsBetweenUnixFileAndCalendarTime)
{
    // 116444736000000000 is the Unix epoch in FILETIME units: 11644473600 seconds from 1601-01-01
    // to 1970-01-01, times 10^7 ticks of 100 ns.
    EXPECT_EQ(FileTimeToU64(FileTimeFromUnix(0, 0)), 116444736000000000ULL);
    // Expected values follow SYSTEMTIME field order: year, month, day of week (0 is Sunday), day,
    // hour, minute, second, millisecond. 0 is Thursday 1970-01-01; 951782400 is 2000-02-29 00:00
    // UTC, plus 3723 s = 1 h 2 min 3 s; 4102444799 is the last second of 2099, a Thursday.
    const struct {
        std::time_t unix;
        SYSTEMTIME expected;
    } cases[] = {
        {0, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {951782400 + 3723, {2000, 2, 2, 29, 1, 2, 3, 0}}, // a leap day, Tuesday
        {4102444799, {2099, 12, 4, 31, 23, 59, 59, 0}},
    };
    for (const auto& c : cases) {
        const FILETIME time = FileTimeFromUnix(c.unix, 0);
        SYSTEMTIME system;
        ASSERT_TRUE(FileTimeToSystemTime(&time, &system));
        // Milliseconds are left out of the comparison.
        EXPECT_EQ(std::tie(system.wYear, system.wMonth, system.wDayOfWeek, system.wDay, system.wHour, system.wMinute,
                           system.wSecond),
                  std::tie(c.expected.wYear, c.expected.wMonth, c.expected.wDayOfWeek, c.expected.wDay,
                           c.expected.wHour, c.expected.wMinute, c.expected.wSecond))
            << c.unix;
    }
    // A zero FILETIME is the first instant of the epoch, Monday 1601-01-01 (wDayOfWeek 1).
    const FILETIME zero{};
    SYSTEMTIME system;
    ASSERT_TRUE(FileTimeToSystemTime(&zero, &system));
    EXPECT_EQ(std::tie(system.wYear, system.wMonth, system.wDay, system.wDayOfWeek), std::make_tuple(1601, 1, 1, 1));
}

TEST(FileTimeTest, LocalTimeUsesTheRuleInForceAtThatTime)
{
    // TZ is saved together with whether it was set at all, so the end of the test can restore or
    // unset it; tzset makes the C library read the new value.
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    const FILETIME winter = FileTimeFromUnix(1704067200, 0); // 2024-01-01 00:00 UTC
    const FILETIME summer = FileTimeFromUnix(1719792000, 0); // 2024-07-01 00:00 UTC
    FILETIME local;
    ASSERT_TRUE(FileTimeToLocalFileTime(&winter, &local));
    // Berlin is UTC+1 in January and UTC+2 in July, i.e. 3600 s and 7200 s times 10^7 ticks. The
    // offset must therefore come from the rule at each instant, not from the current one.
    EXPECT_EQ(FileTimeToU64(local) - FileTimeToU64(winter), 3600ULL * 10000000);
    ASSERT_TRUE(FileTimeToLocalFileTime(&summer, &local));
    EXPECT_EQ(FileTimeToU64(local) - FileTimeToU64(summer), 7200ULL * 10000000);
    if (saved)
        ::setenv("TZ", previous.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

} // namespace

namespace {

TEST(DriveTableTest, DefaultDrivesAreTheRealFileSystemsOfTheMountTable)
{
    // Lines follow the /proc/self/mountinfo layout: mount point in the fifth field, file-system
    // type and source after the " - ". "\040" is the escaped space of "/mnt/my data".
    const char* mountInfo = "22 1 4001:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                            "23 22 0:21 / /proc rw,nosuid - proc proc rw\n"
                            "32 22 4004:2 / /boot/efi rw - vfat /dev/sda2 rw\n"
                            "24 22 0:5 / /dev/shm rw - tmpfs tmpfs rw\n"
                            "25 22 4002:17 / /mnt/my\\040data rw,relatime shared:2 - xfs /dev/sdb1 rw\n"
                            "26 22 4002:17 /sub /srv/bound rw - xfs /dev/sdb1 rw\n" // a bind mount of part of it
                            "27 22 4002:17 / /mnt/again rw - xfs /dev/sdb1 rw\n"    // the same file system twice
                            "28 22 7:0 / /snap/core/1 ro - squashfs /dev/loop0 ro\n"
                            "29 22 0:50 / /net/home rw - nfs4 server:/home rw\n"
                            "30 22 11:0 / /media/user/DISC ro - iso9660 /dev/sr0 ro\n"
                            "31 22 4003:1 / /media/user/STICK rw - vfat /dev/sdz1 rw\n" // told by its place
                            "33 22 0:60 / /mnt/posing rw - sysfs /dev/sdq1 rw\n";       // a pseudo kind naming a device
    // The test expects only five drives, with letters given out from C in table order. Left out
    // are proc, tmpfs, and sysfs (even with a /dev source); the vfat at /boot/efi; the squashfs
    // loop image; the bind mount of a subfolder; and the second mount of the same xfs root.
    const std::vector<Drive> drives = DrivesFromMountInfo(mountInfo);
    const struct {
        char16_t letter;
        const char* hostRoot;
        UINT type;
    } expected[] = {
        {u'C', "/", DRIVE_FIXED},
        {u'D', "/mnt/my data", DRIVE_FIXED},
        {u'E', "/net/home", DRIVE_REMOTE},
        {u'F', "/media/user/DISC", DRIVE_CDROM},
        {u'G', "/media/user/STICK", DRIVE_REMOVABLE},
    };
    // Equal sizes rule out any extra drive before the per-entry checks.
    ASSERT_EQ(drives.size(), std::size(expected));
    for (std::size_t i = 0; i < drives.size(); ++i) {
        EXPECT_EQ(drives[i].letter, expected[i].letter);
        EXPECT_EQ(drives[i].hostRoot, expected[i].hostRoot);
        EXPECT_EQ(drives[i].type, expected[i].type) << expected[i].hostRoot;
    }
}

} // namespace
