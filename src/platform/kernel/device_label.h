// The label a file system carries on its device, as the system publishes it.
#pragma once

#include <string>

// The label udev publishes for the device `source` (a /dev path, links allowed); empty
// when it has none.
std::u16string FileSystemLabel(const std::string& source);
