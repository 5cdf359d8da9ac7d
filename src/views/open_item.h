// Opening an item, and opening it in another program: the launches every list offers.
// What they report is nothing: a launch that fails leaves the list as it was.
#pragma once

#include <string>

// Opens the file at `path` with its program, `folder` (ending with a backslash) as the
// working directory; a file no program is registered for brings up the choice of a
// program instead.
void OpenFile(const std::u16string& path, const std::u16string& folder);

// Runs one of the "Open in" commands on the item at `path` in `folder`: Notepad (32877)
// and Choose Program... (32840) on a file, Windows Explorer (32878) and Command Prompt
// (32879), which starts in the item, on a folder. False for any other command.
bool RunOpenInCommand(int commandId, const std::u16string& path, const std::u16string& folder);

// Starts the system's disk utility, maximised.
void StartDiskManagement();
