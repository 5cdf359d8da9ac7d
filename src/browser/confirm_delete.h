// The "Confirm Delete" question of the file list and the search results, and the delete
// that follows a Yes.
#pragma once

class PathList;
class QWidget;

// Asks whether to delete `paths` permanently and, on Yes, deletes them in a progress
// window of its own. Takes over the list's one reference.
//
// The caller reads the paths from its selection before it calls, never after: the
// question runs an event loop in which the list may be reloaded (the folder watch
// clears the selection), an item renamed or another window used, and none of that may
// change or widen what the user agreed to delete.
void ConfirmAndDelete(QWidget* owner, PathList* paths);
