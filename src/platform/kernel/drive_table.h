// The drive table: drive letters of the Windows-form paths and the host folders behind them.
//
// By default C: is the host root and D:, E:, ... are the other mounted real file systems
// (pseudo file systems left out). TARNWICK_DRIVES replaces the default, for tests and
// portable use: `C=/tmp/t/c;D=/tmp/t/d|Backup;E=/media/disc||cdrom` -- each entry is
// letter=folder, then optionally |label and |type (fixed, removable, remote, cdrom,
// ramdisk). A label set with SetVolumeLabelW is written into the file system itself
// (volume_label.h) and shown from then on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"
#include "volume_label.h"

struct Drive {
    char16_t letter = u'C';
    std::string hostRoot; // absolute, without a trailing slash except for "/"
    UINT type = DRIVE_FIXED;
    std::u16string label;
    std::u16string fileSystem;
};

// Copies of the current table's entries, in letter order.
std::vector<Drive> ListDrives();
bool FindDrive(char16_t letter, Drive& drive);
// The drive whose folder holds `hostPath` (the deepest one when folders nest) and the
// length of its root within `hostPath`.
bool FindDriveForHostPath(std::string_view hostPath, Drive& drive, std::size_t& rootLength);

// The file system mounted at the drive's folder, which holds its label; false for a
// drive that is a folder inside another file system.
bool FindLabelTarget(char16_t letter, LabelTarget& target);
// The drive shows `label` from now on (it was written into its file system).
void NoteDriveLabel(char16_t letter, std::u16string_view label);

// Reads TARNWICK_DRIVES, the mounts and the config file again.
void ReloadDriveTable();

// The default table for the mounts described in /proc/self/mountinfo format: C: for "/",
// then one letter per other real file system, in mount order.
std::vector<Drive> DrivesFromMountInfo(std::string_view mountInfo);
