// The file operations the search list requests: Paste into a listed folder, Delete of
// listed items. They run as the file browser's do, with their own progress dialog.
#pragma once

#include <string>

class PathList;
class QWidget;

// Asks "Confirm Delete" and, on Yes, deletes the items. Takes over the list's reference.
void ConfirmAndDelete(QWidget* parent, PathList* paths);
// Copies, or moves after a Cut, the clipboard's items into `destination` (which ends
// with a backslash). The clipboard keeps its list and flag.
void PasteInto(QWidget* parent, const std::u16string& destination);
