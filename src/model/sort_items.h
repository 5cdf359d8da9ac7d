// The one order of the item lists, for the file browser's records and the search hits.
//
// Sorting by name, size, type or folder puts the folders first when ascending and last
// when descending; sorting by date mixes them. Names, types and folders compare with
// A-Z folded, code unit by code unit. A descending order is the exact reverse of the
// ascending one. Items that are equal under the rule keep no particular order.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/file_list.h"
#include "model/list_column.h"

// What the order reads of one item; `folder` only by FolderColumn, and a null type
// text sorts as an empty one.
struct SortFields {
    const WCHAR* name;
    const WCHAR* typeText;
    const WCHAR* folder;
    ULONGLONG size;
    FILETIME modified;
    DWORD attributes;
};

// The order of `count` items by `column`: the index of the item that goes first, then
// the second's, and so on. Empty for a column outside NameColumn-FolderColumn.
std::vector<std::uint32_t> SortOrder(std::uint32_t count, const std::function<SortFields(std::uint32_t)>& fieldsOf,
                                     bool ascending, int column);

// Sorts the records where they lie; a column outside NameColumn-TypeColumn (records
// have no folder) leaves the list as it is.
void SortItems(FileList& list, bool ascending, int column);

// The sort key after a click on `column`'s heading (or its "Sort by" command): the
// column already sorted on turns its order round, another one sorts ascending.
void ToggleSortKey(int column, int& sortColumn, bool& sortAscending);
