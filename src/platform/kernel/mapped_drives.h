// The network drives the user mapped to come back at every start, in the layer's own
// config file $XDG_CONFIG_HOME/tarnwick/mapped-drives: one line per drive, the letter,
// a tab and the share root (S<TAB>\\server\share). Lines that are not exactly that are
// left out when read, and the file is rewritten whole and atomically.
#pragma once

#include <string>
#include <vector>

#include "drive.h"

struct MappedDriveEntry {
    char16_t letter = u'A';
    std::u16string shareRoot; // \\server\share
};

std::vector<MappedDriveEntry> ReadMappedDrives();
// False when the file could not be written; the old one is then left as it was.
bool WriteMappedDrives(const std::vector<MappedDriveEntry>& drives);

// The drive of a mapping: typed remote and labelled with its share's name until the user
// names it otherwise.
Drive MappedDrive(char16_t letter, std::u16string shareRoot, bool reconnect);
