#include "search/engine/search_result_sort.h"

#include <algorithm>

#include "platform/base/name_compare.h"

namespace {

bool IsFolder(const SearchResult& r)
{
    return (r.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

LONGLONG SignedTime(const FILETIME& t)
{
    return static_cast<LONGLONG>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

// The ascending rule: negative when a comes first.
int CompareAscending(const SearchResult& a, const SearchResult& b, int column)
{
    if (column != 2 && IsFolder(a) != IsFolder(b))
        return IsFolder(a) ? -1 : 1;
    switch (column) {
    case 0:
        return CompareNamesFolded(a.name, b.name);
    case 1:
        return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
    case 2: {
        const LONGLONG x = SignedTime(a.modified);
        const LONGLONG y = SignedTime(b.modified);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 3:
        return CompareNamesFolded(a.typeText, b.typeText);
    default:
        return CompareNamesFolded(a.folder.c_str(), b.folder.c_str());
    }
}

} // namespace

void SortSearchResults(SearchResult** results, int count, bool ascending, int column)
{
    if (column < 0 || column > kFolderSortColumn || count <= 1)
        return;
    std::sort(results, results + count, [ascending, column](const SearchResult* a, const SearchResult* b) {
        const int order = CompareAscending(*a, *b, column);
        return ascending ? order < 0 : order > 0;
    });
}
