// Orders search hits: the file browser's rules for name, size, date and type, and a
// fifth key, the folder, compared like names.
//
// Name, size, type and folder put folders first when ascending and last when
// descending; date mixes them. A descending order is the reverse of the ascending one.
#pragma once

#include "search/engine/search_result.h"

inline constexpr int kFolderSortColumn = 4;

// Sorts the first `count` pointers where they lie; a column outside 0-4 leaves them.
void SortSearchResults(SearchResult** results, int count, bool ascending, int column);
