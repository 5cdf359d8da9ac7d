// The "Confirm Delete" question of every list, and the delete that follows a Yes.
#pragma once

#include <string>

#include "model/path_list_ref.h"

class QWidget;

enum class DeleteWay {
    AsSet,       // as the preference says: to the Trash when "Delete moves items to the Trash" is on
    Permanently, // Shift+Delete: never to the Trash
};

// Asks whether to delete `paths` (permanently, or by moving them to the Trash) and, on
// Yes, deletes them in a progress window of its own.
//
// The caller reads the paths from its selection before it calls, never after: the
// question runs an event loop in which the list may be reloaded (the folder watch
// clears the selection), an item renamed or another window used, and none of that may
// change or widen what the user agreed to delete.
void ConfirmAndDelete(QWidget* owner, PathListRef paths, DeleteWay way = DeleteWay::AsSet);
// The folder tree's form of the question, for one folder (its path without a trailing
// backslash), asked in the same way.
void ConfirmAndDeleteFolder(QWidget* owner, std::u16string folder);
// "Empty Trash": asks first, then deletes the trashed `items` with their records.
void ConfirmAndEmptyTrash(QWidget* owner, PathListRef items);
