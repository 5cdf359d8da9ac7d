#include "sort_items.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "name_compare.h"

namespace {

bool IsFolder(const FileDetail& item)
{
    return (item.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::int64_t ModifiedTime(const FileDetail& item)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(item.modified.dwHighDateTime) << 32) |
                                     item.modified.dwLowDateTime);
}

const WCHAR* TypeText(const FileDetail& item)
{
    return item.typeText ? item.typeText : u"";
}

// The ascending rule; descending orders are made by reversing its result.
int CompareAscending(const FileDetail& a, const FileDetail& b, int column)
{
    if (column != SortByDate && IsFolder(a) != IsFolder(b))
        return IsFolder(a) ? -1 : 1;
    switch (column) {
    case SortByName:
        return CompareNamesFolded(a.name, b.name);
    case SortBySize:
        return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
    case SortByDate: {
        const std::int64_t x = ModifiedTime(a);
        const std::int64_t y = ModifiedTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default:
        return CompareNamesFolded(TypeText(a), TypeText(b));
    }
}

// One record's place in the sort: the group (folders 0, files 1; 0 for all by date), a
// key that orders like the rule as far as it goes, and the record's index. Sorting these
// small entries keeps the comparisons in cache and moves each large record once at the
// end; only entries whose keys tie look at the records' texts again.
struct SortEntry {
    std::uint64_t key;
    std::uint32_t group;
    std::uint32_t index;
};

// The first four folded code units, most significant first, so that comparing keys
// orders texts as far as those four units go.
std::uint64_t TextKey(const WCHAR* text)
{
    std::uint64_t key = 0;
    int n = 0;
    for (; n < 4 && text[n] != 0; ++n)
        key = (key << 16) | FoldAsciiCase(text[n]);
    return key << (16 * (4 - n));
}

SortEntry MakeEntry(const FileDetail& item, std::uint32_t index, int column)
{
    SortEntry entry{0, 0, index};
    if (column != SortByDate)
        entry.group = IsFolder(item) ? 0 : 1;
    switch (column) {
    case SortByName:
        entry.key = TextKey(item.name);
        break;
    case SortBySize:
        entry.key = item.size;
        break;
    case SortByDate:
        // Flipping the sign bit turns the signed order into the unsigned one.
        entry.key = static_cast<std::uint64_t>(ModifiedTime(item)) ^ (std::uint64_t{1} << 63);
        break;
    default:
        entry.key = TextKey(TypeText(item));
        break;
    }
    return entry;
}

// Moves every record to its sorted position in place, following the permutation's
// cycles with one spare record.
void ApplyOrder(FileList& list, std::vector<SortEntry>& order)
{
    FileDetail* records = list.begin();
    const std::uint32_t n = static_cast<std::uint32_t>(order.size());
    for (std::uint32_t start = 0; start < n; ++start) {
        if (order[start].index == start)
            continue;
        const FileDetail spare = records[start];
        std::uint32_t to = start;
        for (;;) {
            const std::uint32_t from = order[to].index;
            order[to].index = to;
            if (from == start) {
                records[to] = spare;
                break;
            }
            records[to] = records[from];
            to = from;
        }
    }
}

} // namespace

int CompareItems(const FileDetail& a, const FileDetail& b, bool ascending, int column)
{
    const int result = CompareAscending(a, b, column);
    return ascending ? result : -result;
}

void SortItems(FileList& list, bool ascending, int column)
{
    if (column < SortByName || column > SortByType)
        return;
    const int n = list.GetSize();
    if (n < 2)
        return;

    std::vector<SortEntry> order;
    order.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order.push_back(MakeEntry(list[i], static_cast<std::uint32_t>(i), column));

    const bool textual = column == SortByName || column == SortByType;
    const FileList& records = list;
    std::sort(order.begin(), order.end(), [&](const SortEntry& a, const SortEntry& b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.key != b.key)
            return a.key < b.key;
        if (!textual)
            return false;
        const FileDetail& x = records[static_cast<int>(a.index)];
        const FileDetail& y = records[static_cast<int>(b.index)];
        if (column == SortByType)
            return x.typeText != y.typeText && CompareNamesFolded(TypeText(x), TypeText(y)) < 0;
        return CompareNamesFolded(x.name, y.name) < 0;
    });
    if (!ascending)
        std::reverse(order.begin(), order.end());
    ApplyOrder(list, order);
}
