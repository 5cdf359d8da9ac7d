// The clipboard every list of the program fills and pastes: the program's own list of
// paths with its cut flag, published on the desktop's clipboard as well, and the files
// that other programs put there.
//
// The own list is shared, never copied: a paste hands the operation it starts its own
// reference, so refilling the clipboard meanwhile cannot pull the list from under it.
// The newest clipboard wins: once another program takes the desktop's clipboard, the
// own list is let go and a paste takes what that program put there.
#pragma once

#include <string>

#include "model/path_list_ref.h"

class QWidget;

// Cut or Copy: the clipboard takes `paths` and lets go of the list it held before (the
// last holder of that list frees it). An empty handle empties the clipboard.
void FillClipboard(PathListRef paths, bool cut);
// The own list for reading, or null when there is none or another program's is newer.
const PathList* ClipboardPaths();
// Whether a paste has files to act on: the own list, or local files another program
// copied or cut.
bool ClipboardHoldsList();
bool ClipboardIsCut();
// Paste into `destination` (ending with a backslash), in a progress window of its own.
// The own list is copied, or moved after a Cut, and stays with its flag: pasting again
// repeats the request. Another program's files are copied, or moved after a cut, which
// then empties the clipboard, as that program expects. Nothing when there are no files.
// `requester` is the window the command was given in.
void PasteClipboardInto(QWidget* requester, std::u16string destination);
