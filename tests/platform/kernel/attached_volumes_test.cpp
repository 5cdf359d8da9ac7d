// The device service's volumes join the default drive table: a mounted one lends its key,
// label and removability to its drive, a plugged-in one that nothing mounted gets a
// drive of its own, and every device keeps its letter while it is present, whatever is
// mounted or unplugged meanwhile. An unmounted drive's paths lead nowhere.
#include <cstdlib>
#include <string>

#include <sys/sysmacros.h>

#include "kernel_fixture.h"
#include "platform/kernel/attached_volumes.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/volumes.h"
#include "platform/kernel/windows_path.h"
#include "support/forked_check.h"

namespace {

unsigned long long Device(unsigned minor)
{
    return makedev(8, minor);
}

Drive MountedDrive(char16_t letter, const std::string& folder, unsigned minor)
{
    Drive drive;
    drive.letter = letter;
    drive.hostRoot = folder;
    drive.deviceNumber = minor ? Device(minor) : 0;
    return drive;
}

AttachedVolume Volume(unsigned minor, const char16_t* label, bool mounted, bool removable = true)
{
    AttachedVolume volume;
    volume.key = "/volumes/" + std::to_string(minor);
    volume.deviceNumber = Device(minor);
    volume.label = label;
    volume.fileSystem = "vfat";
    volume.size = 1u << 20;
    volume.mounted = mounted;
    volume.removable = removable;
    volume.canLabel = true;
    return volume;
}

// "C:/ D:/data[key] E:-" for drives C: at "/", D: at /data from the service, E: unmounted.
std::string Describe(const std::vector<Drive>& drives)
{
    std::string text;
    for (const Drive& drive : drives) {
        text += text.empty() ? "" : " ";
        text += static_cast<char>(drive.letter);
        text += ':';
        text += drive.mounted ? drive.hostRoot : "-";
        if (!drive.volumeKey.empty())
            text += "[" + drive.volumeKey.substr(drive.volumeKey.rfind('/') + 1) + "]";
    }
    return text;
}

TEST(AttachedVolumesTest, JoinTheMountedDrivesAndOfferOnlyPluggedInOnesUnmounted)
{
    std::vector<Drive> drives = {MountedDrive(u'C', "/", 0), MountedDrive(u'D', "/data", 1),
                                 MountedDrive(u'E', "/media/stick", 17), MountedDrive(u'F', "/srv/nfs", 0)};
    drives[3].type = DRIVE_REMOTE;
    const std::vector<AttachedVolume> volumes = {
        Volume(17, u"STICK", true), Volume(33, u"CARD", false),
        Volume(2, u"SYSTEM SPARE", false, false), // a system disk's partition: not offered
    };
    VolumeLetters letters;
    MergeAttachedVolumes(drives, volumes, letters);
    EXPECT_EQ(Describe(drives), "C:/ D:/data E:/media/stick[17] F:/srv/nfs G:-[33]");
    EXPECT_EQ(drives[2].type, DRIVE_REMOVABLE);
    EXPECT_EQ(drives[2].label, u"STICK");
    EXPECT_EQ(drives[4].type, DRIVE_REMOVABLE);
    EXPECT_EQ(drives[4].label, u"CARD");
    EXPECT_EQ(drives[4].size, 1u << 20);
    EXPECT_TRUE(drives[4].serviceLabels);
}

TEST(AttachedVolumesTest, ADeviceKeepsItsLetterWhileItIsPresent)
{
    VolumeLetters letters;
    const auto table = [&](std::vector<Drive> drives, const std::vector<AttachedVolume>& volumes) {
        drives.insert(drives.begin(), MountedDrive(u'C', "/", 0));
        MergeAttachedVolumes(drives, volumes, letters);
        return Describe(drives);
    };
    // Two cards plugged in, nothing mounted.
    EXPECT_EQ(table({}, {Volume(33, u"A", false), Volume(49, u"B", false)}), "C:/ D:-[33] E:-[49]");
    // The second is mounted first: the mounts alone would make it D:.
    EXPECT_EQ(table({MountedDrive(u'D', "/media/b", 49)}, {Volume(33, u"A", false), Volume(49, u"B", true)}),
              "C:/ D:-[33] E:/media/b[49]");
    // A disk mounted by other means takes a free letter, not one a card holds.
    EXPECT_EQ(table({MountedDrive(u'D', "/media/b", 49), MountedDrive(u'E', "/data", 1)},
                    {Volume(33, u"A", false), Volume(49, u"B", true)}),
              "C:/ D:-[33] E:/media/b[49] F:/data");
    // The first card is pulled out: the second keeps E:, and D: is free again.
    EXPECT_EQ(table({MountedDrive(u'D', "/media/b", 49)}, {Volume(49, u"B", true)}), "C:/ E:/media/b[49]");
    EXPECT_EQ(table({MountedDrive(u'D', "/media/b", 49)}, {Volume(49, u"B", true), Volume(65, u"C", false)}),
              "C:/ D:-[65] E:/media/b[49]");
}

TEST(AttachedVolumesTest, AnUnmountedDriveIsListedButItsPathsLeadNowhere)
{
    // The default table is read from this machine's mounts, in a child so that the
    // setting and the volumes stay there.
    EXPECT_TRUE(test_support::RunInChild([] {
        ::unsetenv("TARNWICK_DRIVES");
        AttachedVolume card = Volume(250, u"CARD", false);
        card.deviceNumber = makedev(259, 250); // no such device is mounted here
        SetAttachedVolumes({card});
        Drive drive;
        const std::vector<Drive> drives = ListDrives();
        ASSERT_FALSE(drives.empty());
        drive = drives.back();
        ASSERT_EQ(drive.volumeKey, card.key);
        EXPECT_FALSE(drive.mounted);
        const std::u16string root = {drive.letter, u':', u'\\'};

        WCHAR label[64] = {};
        ASSERT_TRUE(GetVolumeInformationW(root.c_str(), label, 64, nullptr, nullptr, nullptr, nullptr, 0));
        EXPECT_EQ(std::u16string(label), u"CARD");
        EXPECT_TRUE(CanSetVolumeLabel(root.c_str()));
        // An empty root must not make "X:\etc" the host's /etc.
        ResolvedPath resolved;
        EXPECT_FALSE(ResolvePath(root + u"etc", resolved));
        EXPECT_EQ(GetLastError(), ERROR_NOT_READY);
        EXPECT_EQ(GetFileAttributesW((root + u"etc").c_str()), INVALID_FILE_ATTRIBUTES);
        Drive holder;
        std::size_t rootLength = 0;
        ASSERT_TRUE(FindDriveForHostPath("/etc", holder, rootLength));
        EXPECT_NE(holder.letter, drive.letter);
    }));
}

} // namespace
