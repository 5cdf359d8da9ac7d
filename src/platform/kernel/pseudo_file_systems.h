// File systems that show the kernel's own state rather than stored files: proc, sysfs,
// cgroup and the like. Their folders hold millions of entries that change as they are
// read, and their links lead back over the whole system (/proc/*/root is "/"), so the
// drive table gives them no letter and walks over folder trees do not enter them.
#pragma once

#include <string_view>

// By the file system type that the mount table names (/proc/self/mountinfo).
bool IsPseudoFileSystemType(std::string_view type);

// Of the folder open at `folderFd`, as the file system itself tells it (fstatfs), so
// that no second look-up by path can be led elsewhere. False when it cannot be told.
bool IsOnPseudoFileSystem(int folderFd);
