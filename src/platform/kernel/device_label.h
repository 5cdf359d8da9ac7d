// The label a file system carries on its device, as the system publishes it.
#pragma once

#include <string>
#include <string_view>

// The label udev publishes for the device `source` (a /dev path, links allowed); empty
// when it has none.
std::u16string FileSystemLabel(const std::string& source);

// A label as udev names its link in /dev/disk/by-label: the label's bytes, those that
// a file name cannot hold written \xHH.
std::u16string DecodeUdevLabel(std::string_view linkName);
