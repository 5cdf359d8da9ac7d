// How places lead to one another: the place an item opens, the parent of a place, and
// the last level a place's title shows. Paths are in the program's own form (C:\dir\,
// \\server\, \\server\share\dir\).
#pragma once

#include <string>

#include "model/file_detail.h"
#include "model/location.h"

// The place that opening `item` enters, from a place of `kind` at `path`: a drive's root
// (by the record's drive letter), a server, a share or a subfolder.
Location ItemPlace(int kind, const std::u16string& path, const FileDetail& item);

// The place one level up, or kind None when there is none (Computer, Network, and
// places of other kinds). A drive root's parent is Computer, a server's is Network, a
// share's is its server.
Location ParentPlace(int kind, const std::u16string& path);

// The last level of a place's path: C:\ gives C:, \\server\ gives server, C:\dir\ dir.
std::u16string LastPlaceLevel(const std::u16string& path);
