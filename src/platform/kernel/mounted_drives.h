// The default drive table: C: for the host root, then one letter per other real file
// system, in mount order. Pseudo file systems, boot partitions, bind mounts and file
// systems without a device (tmpfs, overlay) are left out; network mounts are remote,
// optical media CD-ROMs and removable devices removable.
#pragma once

#include <vector>

#include "drive.h"
#include "mount_info.h"

std::vector<Drive> DrivesFromMounts(const std::vector<Mount>& mounts);
