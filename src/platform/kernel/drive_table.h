// The drive table: drive letters of the Windows-form paths and the host folders behind them.
//
// By default C: is the host root and D:, E:, ... are the other mounted real file systems
// (mounted_drives.h). TARNWICK_DRIVES replaces the default (drives_setting.h). A label set
// with SetVolumeLabelW is written into the file system itself (volume_label.h) and shown
// from then on. Network drives that the user mapped follow (mapped_drives.h). The table is
// read at the first use and kept until a reload.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drive.h"
#include "platform/base/win_types.h"
#include "volume_label.h"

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

// Maps a free letter to \\server\share (typed remote, labelled with the share's name).
// With `reconnect` the mapping is written to the mapped-drives file, atomically, and comes
// back at the next start; without it, it lasts while the program runs. Fails with
// ERROR_ALREADY_ASSIGNED for a letter in use and ERROR_BAD_NETPATH for a malformed share.
DWORD AddMappedDrive(char16_t letter, std::u16string_view shareRoot, bool reconnect);
// Removes a mapping of either kind; ERROR_NOT_CONNECTED when the letter is not mapped.
DWORD RemoveMappedDrive(char16_t letter);

// Reads TARNWICK_DRIVES, the mounts and the mapped-drives file again.
void ReloadDriveTable();

// The default table for the mounts described in /proc/self/mountinfo format: C: for "/",
// then one letter per other real file system, in mount order.
std::vector<Drive> DrivesFromMountInfo(std::string_view mountInfo);
