/*
 * Turns the mount list into the drive table: C: is always the host root, and each later mount that
 * passes the filters in DrivesFromMounts takes the letter after the last one given. The two
 * helpers above only choose a drive's type; the loop decides which mounts get a letter.
 */
#include "mounted_drives.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <sys/sysmacros.h>

#include "device_label.h"
#include "pseudo_file_systems.h"

namespace {

bool IsNetworkFileSystem(const std::string& type)
{
    static const char* const names[] = {"nfs",   "nfs4",       "cifs",        "smb3",         "smbfs",
                                        "ncpfs", "afs",        "9p",          "ceph",         "glusterfs",
                                        "davfs", "fuse.sshfs", "fuse.rclone", "fuse.smbnetfs"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return type == n; });
}

bool IsRemovableDevice(const Mount& mount)
{
    // The removable flag sits on the whole disk; a partition's sysfs folder is inside it.
    char path[96];
    // A device's own sysfs folder is tried first, then its parent, which for a partition is the
    // whole disk; the longest path, with two ten-digit numbers, is 49 characters, well within the
    // buffer.
    for (const char* suffix : {"/removable", "/../removable"}) {
        std::snprintf(path, sizeof path, "/sys/dev/block/%u:%u%s", mount.major, mount.minor, suffix);
        std::ifstream in(path);
        int flag = 0;
        if (in >> flag)
            return flag == 1;
    }
    // When sysfs gives no flag, a mount under the usual desktop mount folders counts as removable.
    return mount.mountPoint.rfind("/media/", 0) == 0 || mount.mountPoint.rfind("/run/media/", 0) == 0;
}

} // namespace

std::vector<Drive> DrivesFromMounts(const std::vector<Mount>& mounts)
{
    std::vector<Drive> drives;
    Drive system;
    system.letter = u'C';
    system.hostRoot = "/";
    drives.push_back(system);
    std::vector<std::pair<unsigned, unsigned>> seenDevices;
    for (const Mount& mount : mounts) {
        if (mount.mountPoint == "/" || mount.root != "/")
            continue; // the system drive, bind mounts
        if (IsUnderFolder(mount.mountPoint, "/boot"))
            continue; // boot and EFI partitions
        if (IsPseudoFileSystemType(mount.fileSystem))
            continue; // proc and the like, whatever their source
        const bool network = IsNetworkFileSystem(mount.fileSystem);
        // A squashfs image has a /dev/ source too, but it gets no letter.
        const bool blockDevice = mount.source.rfind("/dev/", 0) == 0 && mount.fileSystem != "squashfs";
        if (!network && !blockDevice)
            continue; // tmpfs, overlay, ...
        const auto device = std::make_pair(mount.major, mount.minor);
        // A block device mounted at two points keeps only its first letter; network mounts are
        // never skipped here.
        if (!network && std::find(seenDevices.begin(), seenDevices.end(), device) != seenDevices.end())
            continue;
        seenDevices.push_back(device);
        // D: to Z: allow at most 23 letters after C:, so later mounts are dropped.
        if (drives.back().letter == u'Z')
            break;
        Drive drive;
        drive.letter = static_cast<char16_t>(drives.back().letter + 1);
        drive.hostRoot = mount.mountPoint;
        if (network)
            drive.type = DRIVE_REMOTE;
        else if (mount.fileSystem == "iso9660" || mount.fileSystem == "udf")
            drive.type = DRIVE_CDROM;
        else if (IsRemovableDevice(mount))
            drive.type = DRIVE_REMOVABLE;
        // Network mounts get no label or device number.
        if (!network) {
            drive.label = FileSystemLabel(mount.source);
            drive.deviceNumber = makedev(mount.major, mount.minor);
        }
        drives.push_back(std::move(drive));
    }
    return drives;
}
