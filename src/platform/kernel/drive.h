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
};
