// The file list's context menu: one popup of the place's menu resource, chosen by the
// place's kind and how many rows are selected, and trimmed to what applies.
#pragma once

#include <vector>

#include "model/location.h"

class FileList;
class QMenu;
class QWidget;

// Null where there is no menu: nothing selected in a Network or server place, and any
// place of another kind. A popup for a selection has its first item as the default;
// one for no selection marks the sort entry of `sortColumn` (none in Computer for the
// date). Paste is offered only while the clipboard holds a list, and where it goes.
QMenu* BuildPlaceMenu(LocationKind kind, const FileList* list, const std::vector<int>& rows, int sortColumn,
                      QWidget* parent);
