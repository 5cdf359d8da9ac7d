// Sorting the listing on show by a header click or the "Sort by" commands.
#include "file_browser.h"

#include "file_list_model.h"
#include "model/sort_items.h"

void CFileBrowser::SortBy(int column)
{
    if (column < NameColumn || column > TypeColumn)
        return;
    ToggleSortKey(column, sortColumn, sortAscending);
    ApplySortArrow();
    // Before the first listing there is nothing to sort; the key and arrow still change.
    if (fileList) {
        SortItems(*fileList, sortAscending, sortColumn);
        model_->RowsReordered();
    }
}

void CFileBrowser::ApplySortArrow()
{
    SetSortArrow(sortColumn, sortAscending);
}
