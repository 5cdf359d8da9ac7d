#include "sort_items.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/base/name_compare.h"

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

// One record's place in the sort: a key that orders like the rule as far as it goes
// (folders and files apart in its top bit where they are grouped), where to find the
// record's folded name (by size: its group instead), and the record's index. Sorting
// these small entries keeps the comparisons in cache and moves each large record once at
// the end; names are read from one compact buffer of folded text, not from the records.
struct SortEntry {
    std::uint64_t key;
    std::uint32_t text;
    std::uint32_t index;
};

constexpr std::uint64_t kFileBit = std::uint64_t{1} << 63;

// The first four code units of `text`, each through `fold`, most significant first; a
// text shorter than four units is padded with zeros, which sort before any unit.
template <typename Fold>
std::uint64_t FourUnits(const WCHAR* text, Fold fold)
{
    std::uint64_t key = 0;
    bool ended = false;
    for (int n = 0; n < 4; ++n) {
        ended = ended || text[n] == 0;
        key = (key << 16) | (ended ? 0 : fold(text[n]));
    }
    return key;
}

// The first four folded code units in 63 bits: the fourth loses its lowest bit, which
// keeps the order of keys that of the texts as far as they go; ties are settled on the
// whole text.
std::uint64_t TextKey(const WCHAR* text)
{
    return FourUnits(text, FoldAsciiCase<WCHAR>) >> 1;
}

std::uint64_t MakeKey(const FileDetail& item, int column)
{
    const std::uint64_t group = IsFolder(item) ? 0 : kFileBit;
    switch (column) {
    case SortByName:
        // The names themselves are read later, four units at a time (SortByNameFrom).
        return group;
    case SortByType:
        return group | TextKey(TypeText(item));
    case SortByDate:
        // Flipping the sign bit turns the signed order into the unsigned one.
        return static_cast<std::uint64_t>(ModifiedTime(item)) ^ kFileBit;
    default:
        // Sizes need all 64 bits; their group goes beside the key.
        return item.size;
    }
}

// Orders entries whose folded names agree on their first `depth` units, four units at a
// time: the entries are sorted on the next four as a number, and each run that still
// agrees and goes on goes one level deeper. Names that share long prefixes (IMG_0001,
// file0000001...) thus cost a few integer sorts, never a string comparison that walks
// the shared prefix again and again.
void SortByNameFrom(SortEntry* first, SortEntry* last, const WCHAR* names, std::size_t depth)
{
    if (last - first < 2)
        return;
    for (;;) {
        bool allEqual = true;
        for (SortEntry* entry = first; entry != last; ++entry) {
            entry->key = FourUnits(names + entry->text + depth, [](WCHAR unit) { return unit; });
            allEqual = allEqual && entry->key == first->key;
        }
        if (!allEqual)
            break;
        // One common chunk: the whole range goes deeper unless the names ended in it.
        if ((first->key & 0xFFFF) == 0)
            return;
        depth += 4;
    }
    std::sort(first, last, [](const SortEntry& a, const SortEntry& b) { return a.key < b.key; });
    while (first != last) {
        SortEntry* run = first + 1;
        while (run != last && run->key == first->key)
            ++run;
        if (run - first > 1 && (first->key & 0xFFFF) != 0)
            SortByNameFrom(first, run, names, depth + 4);
        first = run;
    }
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

void SortItems(FileList& list, bool ascending, int column)
{
    if (column < SortByName || column > SortByType)
        return;
    const int n = list.GetSize();
    if (n < 2)
        return;
    const FileList& records = list;

    std::vector<SortEntry> order(static_cast<std::size_t>(n));
    std::vector<WCHAR> names;
    if (column == SortByName)
        names.reserve(static_cast<std::size_t>(n) * 24);
    for (int i = 0; i < n; ++i) {
        SortEntry& entry = order[static_cast<std::size_t>(i)];
        entry.index = static_cast<std::uint32_t>(i);
        entry.key = MakeKey(records[i], column);
        if (column == SortBySize) {
            entry.text = IsFolder(records[i]) ? 0 : 1;
        } else if (column == SortByName) {
            entry.text = static_cast<std::uint32_t>(names.size());
            for (const WCHAR* c = records[i].name; *c != 0; ++c)
                names.push_back(FoldAsciiCase(*c));
            names.push_back(0);
        }
    }

    const auto byKey = [](const SortEntry& a, const SortEntry& b) { return a.key < b.key; };
    switch (column) {
    case SortByName: {
        // Folders first, then each group by its names.
        const auto files =
            std::partition(order.begin(), order.end(), [](const SortEntry& entry) { return !(entry.key & kFileBit); });
        SortEntry* const firstFile = order.data() + (files - order.begin());
        SortByNameFrom(order.data(), firstFile, names.data(), 0);
        SortByNameFrom(firstFile, order.data() + order.size(), names.data(), 0);
        break;
    }
    case SortBySize:
        std::sort(order.begin(), order.end(), [](const SortEntry& a, const SortEntry& b) {
            return a.text != b.text ? a.text < b.text : a.key < b.key;
        });
        break;
    case SortByDate:
        std::sort(order.begin(), order.end(), byKey);
        break;
    default:
        // Types are few and shared: equal texts are usually the same cache entry.
        std::sort(order.begin(), order.end(), [&](const SortEntry& a, const SortEntry& b) {
            if (a.key != b.key)
                return a.key < b.key;
            const FileDetail& x = records[static_cast<int>(a.index)];
            const FileDetail& y = records[static_cast<int>(b.index)];
            return x.typeText != y.typeText && CompareNamesFolded(TypeText(x), TypeText(y)) < 0;
        });
        break;
    }
    if (!ascending)
        std::reverse(order.begin(), order.end());
    ApplyOrder(list, order);
}

void ToggleSortKey(int column, int& sortColumn, bool& sortAscending)
{
    if (column == sortColumn) {
        sortAscending = !sortAscending;
    } else {
        sortColumn = column;
        sortAscending = true;
    }
}
