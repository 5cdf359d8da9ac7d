// The drive table: drive letters of the Windows-form paths and the host folders behind them.
//
// By default C: is the host root and D:, E:, ... are the other mounted real file systems
// (mounted_drives.h). TARNWICK_DRIVES replaces the default (drives_setting.h). Labels set
// with SetVolumeLabelW live in the layer's own config file (drive_config_file.h) and
// override the others. The table is read at the first use and kept until a reload.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"
#include "platform/kernel/drive.h"

// Copies of the current table's entries, in letter order.
std::vector<Drive> ListDrives();
bool FindDrive(char16_t letter, Drive& drive);
// The drive whose folder holds `hostPath` (the deepest one when folders nest) and the
// length of its root within `hostPath`.
bool FindDriveForHostPath(std::string_view hostPath, Drive& drive, std::size_t& rootLength);

// Stores a label in the config file (an empty label removes it); returns the error code.
DWORD StoreDriveLabel(char16_t letter, std::u16string_view label);

// Reads TARNWICK_DRIVES, the mounts and the config file again.
void ReloadDriveTable();

// The default table for the mounts described in /proc/self/mountinfo format: C: for "/",
// then one letter per other real file system, in mount order.
std::vector<Drive> DrivesFromMountInfo(std::string_view mountInfo);
