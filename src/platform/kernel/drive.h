// One drive of the drive table (drive_table.h).
#pragma once

#include <string>

#include "platform/base/win_types.h"

struct Drive {
    char16_t letter = u'C';
    std::string hostRoot; // absolute, without a trailing slash except for "/"
    UINT type = DRIVE_FIXED;
    std::u16string label;
    std::u16string fileSystem;
    // \\server\share of a mapped network drive, whose paths go to the share; empty else.
    std::u16string networkRoot;
    bool reconnect = false; // a mapped drive kept in the mapped-drives file for later runs
    // Mapped by the user (for this run or in the mapped-drives file), so Disconnect can
    // take it away; a share that TARNWICK_DRIVES names stays as long as the setting does.
    bool userMapped = false;
    // The key under which the system's device service knows the drive's file system
    // (attached_volumes.h); empty for a drive the service does not manage.
    std::string volumeKey;
    // A drive the service knows but nothing has mounted yet: no host folder, its label and
    // size as the service reported them.
    bool mounted = true;
    unsigned long long size = 0;
    // Set when the service can write the label, so that relabelling goes through it.
    bool serviceLabels = false;
    // The device number (makedev) of the mounted block device; 0 for other drives.
    unsigned long long deviceNumber = 0;
};
