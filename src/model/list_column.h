// The columns of the item lists, by the one name every list and sort uses: the file
// browser shows the first four, the search results all five. A column's number is also
// its sort key, whatever order the user drags the columns into, and the number the
// settings keep.
#pragma once

enum ListColumn : int { NameColumn = 0, SizeColumn, DateColumn, TypeColumn, FolderColumn, ListColumnCount };
