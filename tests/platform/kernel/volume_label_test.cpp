// Drive labels are written into the file system itself, through its own tool: the
// command lines keep a label an argument of its own, what no file system can hold is
// refused before any tool runs, drives without a file system of their own fail
// clearly, a real ext4 image takes a new label while mounted, and a label goes to the disk
// mounted at the drive's folder now, never to one that was there when the table was read.
#include <cstdlib>

#include <sys/mount.h>

#include "kernel_fixture.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/mount_info.h"
#include "platform/kernel/volume_label.h"
#include "support/cannot_run_here.h"
#include "support/forked_check.h"

namespace {

using Command = std::vector<std::string>;

TEST(VolumeLabelTest, CommandLinesKeepTheLabelAnArgumentOfItsOwn)
{
    // Hostile labels stay single arguments behind "--": never an option, never a shell word.
    const std::string hostile = "--help; rm -rf ~";
    const struct {
        const char* fileSystem;
        std::string label;
        Command expected;
    } cases[] = {
        {"ext4", hostile, {"e2label", "/dev/sdz1", hostile}},
        {"ext2", "", {"e2label", "/dev/sdz1", ""}},
        {"vfat", "-r", {"fatlabel", "--", "/dev/sdz1", "-r"}},
        {"vfat", "", {"fatlabel", "--reset", "--", "/dev/sdz1"}},
        {"exfat", hostile, {"exfatlabel", "--", "/dev/sdz1", hostile}},
        {"ntfs3", hostile, {"ntfslabel", "--", "/dev/sdz1", hostile}},
        {"fuseblk", "Data", {"ntfslabel", "--", "/dev/sdz1", "Data"}},
        {"btrfs", hostile, {"btrfs", "filesystem", "label", "--", "/media/disk", hostile}},
        // XFS takes its label through the kernel, and the others have no way here.
        {"xfs", "Data", {}},
        {"tmpfs", "Data", {}},
        {"iso9660", "Data", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelCommand({c.fileSystem, "/dev/sdz1", "/media/disk"}, c.label), c.expected) << c.fileSystem;
}

TEST(VolumeLabelTest, RefusesWhatTheFileSystemCannotHoldBeforeRunningAnything)
{
    const struct {
        LabelTarget target;
        std::u16string label;
        DWORD error;
    } cases[] = {
        {{"tmpfs", "tmpfs", "/tmp"}, u"Data", ERROR_NOT_SUPPORTED},
        {{"ext4", "/srv/image.ext4", "/mnt"}, u"Data", ERROR_NOT_SUPPORTED}, // not a device
        {{"ext4", "/dev/sdz1", "/mnt"}, u"seventeen bytes!!", ERROR_LABEL_TOO_LONG},
        {{"ext4", "/dev/sdz1", "/mnt"}, u"two\nlines", ERROR_INVALID_NAME},
        {{"vfat", "/dev/sdz1", "/mnt"}, u"TWELVE CHARS", ERROR_LABEL_TOO_LONG},
        // exFAT counts UTF-16 units, NTFS too.
        {{"exfat", "/dev/sdz1", "/mnt"}, std::u16string(16, u'\u00e9'), ERROR_LABEL_TOO_LONG},
        {{"ntfs", "/dev/sdz1", "/mnt"}, std::u16string(129, u'x'), ERROR_LABEL_TOO_LONG},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteVolumeLabel(c.target, c.label), c.error) << c.target.fileSystem;
}

class DriveLabelTest : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        const char* table = std::getenv("TARNWICK_DRIVES");
        previous = table ? table : "";
    }
    void TearDown() override
    {
        ::setenv("TARNWICK_DRIVES", previous.c_str(), 1);
        ReloadDriveTable();
    }
    std::string previous;
};

TEST_F(DriveLabelTest, ADriveWithoutAFileSystemOfItsOwnFailsClearly)
{
    ::mkdir(Host("c").c_str(), 0777);
    ::setenv("TARNWICK_DRIVES", ("C=" + Host("c") + "|Old;E=" + Host("c") + "||cdrom").c_str(), 1);
    ReloadDriveTable();
    EXPECT_FALSE(SetVolumeLabelW(u"C:\\", u"New"));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_FALSE(SetVolumeLabelW(u"E:\\", u"New"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(SetVolumeLabelW(u"\\\\server\\share\\", u"New"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    WCHAR label[64];
    ASSERT_TRUE(GetVolumeInformationW(u"C:\\", label, 64, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(std::u16string(label), u"Old");
}

TEST_F(DriveLabelTest, AMountedExt4ImageTakesItsNewLabel)
{
    const std::string image = Host("disk.ext4");
    const std::string folder = Host("mounted");
    const std::string missing = test_support::LoopImagesMissing();
    TW_NEEDS(missing.empty(), missing);
    const bool ran = test_support::RunAsRootInPrivateMounts([&] {
        ASSERT_TRUE(test_support::MountExt4Image(image, folder, "Before"));
        ::setenv("TARNWICK_DRIVES", ("C=" + Host() + ";D=" + folder).c_str(), 1);
        ReloadDriveTable();
        WCHAR label[64];
        ASSERT_TRUE(SetVolumeLabelW(u"D:\\", u"After"));
        ASSERT_TRUE(GetVolumeInformationW(u"D:\\", label, 64, nullptr, nullptr, nullptr, nullptr, 0));
        EXPECT_EQ(std::u16string(label), u"After");
        // Too long for ext4: refused, and the label on the disk stays.
        EXPECT_FALSE(SetVolumeLabelW(u"D:\\", u"a label far too long"));
        EXPECT_EQ(GetLastError(), ERROR_LABEL_TOO_LONG);
        ::umount(folder.c_str());
    });
    ASSERT_TRUE(ran);
    std::string onDisk;
    ASSERT_TRUE(test_support::RunProgram({"e2label", image}, &onDisk));
    EXPECT_EQ(onDisk, "After\n");
}

TEST_F(DriveLabelTest, ALabelGoesToTheDiskMountedAtTheDriveNow)
{
    const std::string first = Host("first.ext4");
    const std::string second = Host("second.ext4");
    const std::string e = Host("e");
    const std::string f = Host("f");
    const std::string missing = test_support::LoopImagesMissing();
    TW_NEEDS(missing.empty(), missing);
    const bool ran = test_support::RunAsRootInPrivateMounts([&] {
        ASSERT_TRUE(test_support::MountExt4Image(first, e, "First"));
        ASSERT_TRUE(test_support::MountExt4Image(second, f, "Second"));
        ::setenv("TARNWICK_DRIVES", ("C=" + Host() + ";E=" + e + ";F=" + f).c_str(), 1);
        ReloadDriveTable();
        const auto deviceAt = [](const std::string& folder) {
            for (const Mount& mount : ReadMountInfo())
                if (mount.mountPoint == RealPath(folder))
                    return mount.source;
            return std::string();
        };
        const std::string firstDevice = deviceAt(e);
        // The two disks change places after the table was read, as two swapped sticks do.
        const std::string parked = Host("parked");
        ::mkdir(parked.c_str(), 0700);
        ASSERT_TRUE(test_support::RunProgram({"mount", "--move", e, parked}));
        ASSERT_TRUE(test_support::RunProgram({"mount", "--move", f, e}));
        ASSERT_TRUE(test_support::RunProgram({"mount", "--move", parked, f}));

        ASSERT_TRUE(SetVolumeLabelW(u"E:\\", u"New"));
        // A device that is no longer the one at the folder is refused outright.
        EXPECT_EQ(WriteVolumeLabel({"ext4", firstDevice, RealPath(e)}, u"Stale"), ERROR_NOT_READY);
        for (const std::string& folder : {e, f})
            ::umount(folder.c_str());
    });
    ASSERT_TRUE(ran);
    std::string onDisk;
    ASSERT_TRUE(test_support::RunProgram({"e2label", second}, &onDisk));
    EXPECT_EQ(onDisk, "New\n");
    ASSERT_TRUE(test_support::RunProgram({"e2label", first}, &onDisk));
    EXPECT_EQ(onDisk, "First\n");
}

} // namespace
