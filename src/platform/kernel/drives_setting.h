// The drive table that TARNWICK_DRIVES gives instead of the mounts, for tests and portable
// use: `C=/tmp/t/c;D=/tmp/t/d|Backup;E=/media/disc||cdrom` -- each entry is letter=folder,
// then optionally |label and |type (fixed, removable, remote, cdrom, ramdisk). An entry
// may also map a letter to a share, `S=\\server\share|label`.
#pragma once

#include <string_view>
#include <vector>

#include "drive.h"

// The drives of `setting` in letter order. Entries that are malformed, name no letter or
// no absolute folder are left out; a letter given twice keeps its last entry.
std::vector<Drive> DrivesFromSetting(std::string_view setting);
