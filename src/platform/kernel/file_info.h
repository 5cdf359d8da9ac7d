// What the layer reports about one host item: attributes, size and times.
#pragma once

#include <string_view>

#include <sys/stat.h>

#include "platform/base/win_types.h"

// The fields statx is asked for everywhere: type, mode, inode, size, times, birth time.
inline constexpr unsigned itemStatxMask =
    STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;

// statx without following a final symbolic link; `linkToFolder` tells whether a link
// points to a folder. Returns 0 or the errno value.
int StatItem(int dirFd, const char* path, struct statx& item, bool& linkToFolder);

// Directory; hidden when the name begins with "."; read-only when the owner cannot
// write; a symbolic link is a reparse point (and a directory when it points to one);
// sockets, FIFOs and devices are system items. NORMAL when nothing else applies.
DWORD AttributesOf(const struct statx& item, bool linkToFolder, std::string_view hostName);

// Everything of WIN32_FIND_DATAW but the name. A link's size is 0, as for a reparse point;
// the creation time is 0 (shown as unknown) when the file system keeps no birth time.
void FillFindData(const struct statx& item, bool linkToFolder, std::string_view hostName, WIN32_FIND_DATAW& data);
