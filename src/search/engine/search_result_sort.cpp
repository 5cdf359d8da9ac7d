/*
 * Sorts an array of hit pointers in place: SortOrder builds a permutation from each hit's sort
 * fields, then the pointers are copied aside and written back in that order.
 */
#include "search/engine/search_result_sort.h"

#include <vector>

#include "model/sort_items.h"

void SortSearchResults(SearchResult** results, int count, bool ascending, int column)
{
    if (count <= 1)
        return;
    const std::vector<std::uint32_t> order = SortOrder(
        static_cast<std::uint32_t>(count),
        [results](std::uint32_t i) {
            const SearchResult& hit = *results[i];
            return SortFields{hit.name, hit.typeText, hit.folder.c_str(), hit.size, hit.modified, hit.attributes};
        },
        ascending, column);
    // An empty order from SortOrder leaves the pointers where they are.
    if (order.empty())
        return;
    const std::vector<SearchResult*> unsorted(results, results + count);
    for (std::size_t i = 0; i < order.size(); ++i)
        results[i] = unsorted[order[i]];
}
