// The folders that the search box searches from the place on show.
#pragma once

#include <string>
#include <vector>

// From Computer (an empty path): every drive present, from A upwards, as letter and
// colon. From a folder: its path without trailing backslashes (C:\Data\ gives C:\Data,
// the drive root C:\ gives C:).
std::vector<std::u16string> SearchFolders(const std::u16string& placePath);
