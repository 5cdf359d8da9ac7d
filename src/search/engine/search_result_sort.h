// Orders search hits by the item lists' one order (model/sort_items.h), whose fifth
// column, the folder, only hits have.
#pragma once

#include "search/engine/search_result.h"

// Sorts the first `count` pointers where they lie; a column outside
// NameColumn-FolderColumn leaves them.
void SortSearchResults(SearchResult** results, int count, bool ascending, int column);
