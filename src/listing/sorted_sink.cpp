#include "sorted_sink.h"

#include <new>
#include <utility>

#include "model/sort_items.h"
#include "platform/base/win_types.h"

ListingSink SortedFirst(ListingSink sink, bool ascending, int column)
{
    return [sink = std::move(sink), ascending, column](std::unique_ptr<FileList>& list) {
        if (list) {
            try {
                SortItems(*list, ascending, column);
            } catch (const std::bad_alloc&) {
                // The items are still worth showing; the receiver reports the shortage.
                list->error = ERROR_NOT_ENOUGH_MEMORY;
            }
        }
        sink(list);
    };
}
