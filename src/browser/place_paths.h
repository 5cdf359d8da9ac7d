// How places lead to one another: the place an item opens, the parent of a place, and
// the name a place goes by in the window title. Paths are in the program's own form
// (C:\dir\, \\server\, \\server\share\dir\).
#pragma once

#include <string>

#include "model/file_detail.h"
#include "model/location.h"

// The place that opening `item` enters, from a place of `kind` at `path`: a drive's root
// (the name up to its first colon, then a backslash), a server, a share or a subfolder.
Location ItemPlace(int kind, const std::u16string& path, const FileDetail& item);

// The place one level up, or kind None when there is none (Computer, Network, and
// places of other kinds). A drive root's parent is Computer, a server's is Network, a
// share's is its server.
Location ParentPlace(int kind, const std::u16string& path);

// "Computer", "Network", or the last level of the path (C:\ gives C:, \\server\ gives server).
std::u16string PlaceTitle(int kind, const std::u16string& path);

// Whether a row of Computer is a drive; the one other row there is the Trash.
bool IsDriveRow(const FileDetail& item);
// A drive row is named "C:" or "C: [Label]". Its root: the first two characters and a
// backslash (C:\).
std::u16string DriveRoot(const WCHAR* driveName);
// Its bare label, as a relabel starts: the text from the fifth character up to, not
// including, the last one; empty for a name too short to hold a label.
std::u16string DriveLabelText(const WCHAR* driveName);
