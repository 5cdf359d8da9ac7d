// Orders listing records for the file browser and the search results.
//
// Columns: 0 name, 1 size, 2 date modified, 3 type. Sorting by name, size or type puts
// the folders first when ascending and last when descending; sorting by date mixes them.
// A descending order is the exact reverse of the ascending one. Records that are equal
// under the rule keep no particular order.
#pragma once

#include "model/file_list.h"

enum SortColumn : int {
    SortByName = 0,
    SortBySize = 1,
    SortByDate = 2,
    SortByType = 3,
};

// Sorts the records where they lie; a column outside 0-3 leaves the list as it is.
void SortItems(FileList& list, bool ascending, int column);

// The sort key after a click on `column`'s heading (or its "Sort by" command): the
// column already sorted on turns its order round, another one sorts ascending.
void ToggleSortKey(int column, int& sortColumn, bool& sortAscending);
