// The application's own clipboard: a shared list of paths and whether it was cut.
//
// It belongs to the user-interface thread and is filled and pasted by every list of the
// program. The list is shared, never copied: a paste hands the operation it starts its
// own reference, so refilling the clipboard meanwhile cannot pull the list from under it.
#pragma once

#include <string>

#include "model/path_list_ref.h"

class QWidget;

// Cut or Copy: the clipboard takes `paths` and lets go of the list it held before (the
// last holder of that list frees it). An empty handle empties the clipboard.
void FillClipboard(PathListRef paths, bool cut);
// The clipboard's list for reading, or null when it is empty.
const PathList* ClipboardPaths();
bool ClipboardHoldsList();
bool ClipboardIsCut();
// Paste: copies, or moves after a Cut, the clipboard's items into `destination` (ending
// with a backslash) in a progress window of its own. The clipboard keeps its list and
// flag: pasting again repeats the request. Nothing when the clipboard is empty.
// `requester` is the window the command was given in.
void PasteClipboardInto(QWidget* requester, std::u16string destination);
