// The application's own clipboard: a shared list of paths and whether it was cut.
//
// It lives in appState (clipboardPaths, clipboardCut) and belongs to the user-interface
// thread. The list is shared, never copied: a paste hands the running operation its
// own reference, so refilling the clipboard meanwhile cannot pull the list from under it.
#pragma once

#include <string>

class PathList;
class QWidget;

// Stores `paths` (whose one reference passes to the clipboard) and releases the list
// held before; the last holder of that list frees it.
void FillClipboard(PathList* paths, bool cut);
// A new reference to the clipboard's list for an operation, or null when it is empty.
PathList* ClipboardReference();
bool ClipboardHoldsList();
bool ClipboardIsCut();
// Copies, or moves after a Cut, the clipboard's items into `destination` (ending with
// a backslash) in a progress window of its own. The clipboard keeps its list and flag:
// pasting again repeats the request. Nothing when the clipboard is empty. `requester`
// is the window the command was given in.
void PasteClipboardInto(QWidget* requester, std::u16string destination);
