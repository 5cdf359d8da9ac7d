// The directory entry of a single item, as the properties commands and file operations
// read it before acting on a path.
#pragma once

#include "platform/base/win_types.h"

// A server or the root of a share (two backslashes and at most one more) is a folder
// with zero size and times, answered without asking the network. Any other path is
// looked up; false leaves the system's last error set. A path with a wildcard names no
// item and fails with ERROR_INVALID_NAME rather than finding whatever matches it.
bool GetItemEntry(LPCWSTR path, WIN32_FIND_DATAW& entry);
