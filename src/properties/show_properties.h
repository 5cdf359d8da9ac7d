// The Properties command of every list and of the folder tree: which dialog shows what
// was chosen, and opening it.
//
// Every dialog opens modeless over `owner` and lives on its own; one whose window cannot
// be made is deleted at once.
#pragma once

#include <string>

#include "model/path_list_ref.h"

class QWidget;

// The properties of the items in `targets`, as given when the command was: several open
// the multi-item dialog, which keeps the list; one is looked up and opens the folder or
// the file dialog, or, when it cannot be found, the error box.
void ShowProperties(QWidget* owner, PathListRef targets);

// The folder dialog for `folderPath` (no trailing backslash; a share as server path and
// name), without a look-up first: a folder that cannot be read shows nothing.
void ShowFolderProperties(QWidget* owner, std::u16string folderPath);

// The drive dialog for `root` ("C:\").
void ShowDriveProperties(QWidget* owner, std::u16string root);

// The file browser's command, for the place on show (its kind and path) and its
// selection: `selected` is the browser's selected paths, or the folder on show when no
// row is selected. Computer shows the one selected drive; a server its selected shares;
// a folder its selected items, or with none selected the drive when the folder is a
// drive's root, else the folder itself. Nothing otherwise.
void ShowPlaceProperties(QWidget* owner, int kind, const std::u16string& path, int selectedCount, PathListRef selected);
