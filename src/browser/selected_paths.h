// The paths an item command acts on, and where a paste goes, from the place on show and
// its selected rows. Paths are in the program's own form (C:\dir\, \\server\).
#pragma once

#include <string>
#include <vector>

#include "model/location.h"
#include "model/path_list_ref.h"

class FileList;

// A new list: the full path of every selected row in increasing row order, or, with no
// row selected, the place on show without its trailing backslash.
PathListRef SelectedPaths(const std::u16string& path, const FileList* list, const std::vector<int>& rows);

// The folder a paste in this place goes to, ending with a backslash: a selected drive's
// root, a selected share, the folder on show, or a selected folder in it. False when a
// paste here goes nowhere (several rows, a file, Network, or no row in Computer or a
// server).
bool PasteDestination(LocationKind kind, const std::u16string& path, const FileList* list, const std::vector<int>& rows,
                      std::u16string& destination);
