// Renaming an item in place, as every list does it: the new name stays in the item's
// folder and never replaces an existing item.
#pragma once

#include <string>

#include "platform/base/win_types.h"

// Renames `folder` + `oldName` to `folder` + `newName` (`folder` ends with a backslash).
// ERROR_SUCCESS, or the error to report: a name holding a slash or a backslash would
// leave the folder and is refused before any file-system call (ERROR_INVALID_NAME); an
// existing item of the new name is left alone (ERROR_ALREADY_EXISTS).
DWORD RenameItem(const std::u16string& folder, const std::u16string& oldName, const std::u16string& newName);
