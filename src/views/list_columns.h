// The columns of the item lists, in one table: the file browser shows the first four,
// the search results all five. A column's index is also its sort key, whatever order
// the user drags the columns into.
#pragma once

#include <QVariant>

#include "model/list_column.h"

struct ListColumnSpec {
    const char* heading;
    int width; // pixels, as a new list starts
};

inline constexpr ListColumnSpec kListColumns[ListColumnCount] = {
    {"Name", 175}, {"Size", 100}, {"Date Modified", 125}, {"Type", 125}, {"Folder", 175},
};

// Heading data of column `section`: its text, aligned left, but for the size heading,
// which lines up with its right-aligned numbers. Nothing for rows, for sections past
// `columnCount` or for other roles.
QVariant ColumnHeadingData(int columnCount, int section, Qt::Orientation orientation, int role);

// How a cell looks: sizes aligned right, hidden items drawn dimmed, like items marked
// for a move. Nothing for roles other than alignment and text colour.
QVariant CellLookData(int column, bool hidden, int role);
