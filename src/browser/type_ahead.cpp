/*
 * Scans rows round-robin from a start row for a folded prefix match.
 */
#include "type_ahead.h"

#include "platform/base/name_compare.h"

int FindItemByPrefix(const FileList& list, int start, std::u16string_view prefix)
{
    const int n = list.GetSize();
    if (n == 0 || prefix.empty())
        return -1;
    // A start outside the rows falls back to the top; for example, start 7 in 5 rows becomes 0.
    if (start < 0 || start >= n)
        start = 0;
    for (int step = 0; step < n; ++step) {
        // The modulo wraps the scan: start 3 of 5 tries rows 3, 4, 0, 1, 2.
        const int row = (start + step) % n;
        if (StartsWithFolded(list[row].name, prefix))
            return row;
    }
    return -1;
}
