// Opening an item, and opening it in another program: the launches every list offers.
// A launch that cannot happen says why in an error box owned by the list.
#pragma once

#include <string>

class QMenu;
class QWidget;
struct LaunchResult;

// Opens the file at `path` with its program, `folder` (ending with a backslash) as the
// working directory; a file no program is registered for brings up the choice of a
// program instead.
void OpenFile(QWidget* owner, const std::u16string& path, const std::u16string& folder);

// Runs one of the "Open in" commands that start another program on the item at `path`
// in `folder`: the text editor and the choice of a program on a file, the terminal,
// which starts in the item, on a folder. False for any other command; opening a folder
// in a new window of this program is each list's own.
bool RunOpenInCommand(QWidget* owner, int commandId, const std::u16string& path, const std::u16string& folder);

// Starts the desktop's disk utility.
void StartDiskManagement(QWidget* owner);

// Gives the "Open in" entries of `menu` the names of the programs they start, as the
// desktop names them, and greys out "Manage disks" when no disk utility is installed.
void NameProgramsInMenu(QMenu* menu);

// The error box of a launch that did not happen; nothing after a start.
void ShowLaunchFailure(QWidget* owner, const LaunchResult& result);
