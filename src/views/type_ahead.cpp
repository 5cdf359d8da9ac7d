/*
 * Visits each row at most once, starting at `start` and wrapping with a modulo. Returns the first
 * row that has a name starting with the prefix.
 */
#include "views/type_ahead.h"

#include "platform/base/name_compare.h"

int FindRowByPrefix(int count, int start, std::u16string_view prefix,
                    const std::function<const WCHAR*(int row)>& nameOf)
{
    if (count <= 0 || prefix.empty())
        return -1;
    if (start < 0 || start >= count)
        start = 0;
    for (int step = 0; step < count; ++step) {
        // Example: count 5, start 3 visits rows 3, 4, 0, 1, 2.
        const int row = (start + step) % count;
        const WCHAR* name = nameOf(row);
        if (name && StartsWithFolded(name, prefix))
            return row;
    }
    return -1;
}
