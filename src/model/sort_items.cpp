#include "model/sort_items.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/base/name_compare.h"

namespace {

bool IsFolder(const SortFields& item)
{
    return (item.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::int64_t ModifiedTime(const SortFields& item)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(item.modified.dwHighDateTime) << 32) |
                                     item.modified.dwLowDateTime);
}

const WCHAR* TypeText(const SortFields& item)
{
    return item.typeText ? item.typeText : u"";
}

// The texts that sort like names: the name itself, or the folder that holds the item.
bool SortsByText(int column)
{
    return column == NameColumn || column == FolderColumn;
}

// One item's place in the sort: a key that orders like the rule as far as it goes
// (folders and files apart in its top bit where they are grouped), where to find the
// item's folded name or folder (by size: its group instead), and the item's index.
// Sorting these small entries keeps the comparisons in cache and moves each large record
// once at the end; names are read from one compact buffer of folded text, not from the
// items.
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

std::uint64_t MakeKey(const SortFields& item, int column)
{
    const std::uint64_t group = IsFolder(item) ? 0 : kFileBit;
    switch (column) {
    case NameColumn:
    case FolderColumn:
        // The texts themselves are read later, four units at a time (SortByTextFrom).
        return group;
    case TypeColumn:
        return group | TextKey(TypeText(item));
    case DateColumn:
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
void SortByTextFrom(SortEntry* first, SortEntry* last, const WCHAR* names, std::size_t depth)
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
            SortByTextFrom(first, run, names, depth + 4);
        first = run;
    }
}

// Moves every record to its sorted position in place, following the permutation's
// cycles with one spare record.
void ApplyOrder(FileList& list, std::vector<std::uint32_t>& order)
{
    FileDetail* records = list.begin();
    const std::uint32_t n = static_cast<std::uint32_t>(order.size());
    for (std::uint32_t start = 0; start < n; ++start) {
        if (order[start] == start)
            continue;
        const FileDetail spare = records[start];
        std::uint32_t to = start;
        for (;;) {
            const std::uint32_t from = order[to];
            order[to] = to;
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

std::vector<std::uint32_t> SortOrder(std::uint32_t count, const std::function<SortFields(std::uint32_t)>& fieldsOf,
                                     bool ascending, int column)
{
    if (column < NameColumn || column > FolderColumn)
        return {};
    std::vector<SortEntry> order(count);
    std::vector<WCHAR> names;
    if (SortsByText(column))
        names.reserve(std::size_t{count} * 24);
    // By type, ties on the key are settled on the whole texts.
    std::vector<const WCHAR*> types;
    if (column == TypeColumn)
        types.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const SortFields item = fieldsOf(i);
        SortEntry& entry = order[i];
        entry.index = i;
        entry.key = MakeKey(item, column);
        if (column == SizeColumn) {
            entry.text = IsFolder(item) ? 0 : 1;
        } else if (SortsByText(column)) {
            entry.text = static_cast<std::uint32_t>(names.size());
            for (const WCHAR* c = column == NameColumn ? item.name : item.folder; *c != 0; ++c)
                names.push_back(FoldAsciiCase(*c));
            names.push_back(0);
        } else if (column == TypeColumn) {
            types[i] = item.typeText;
        }
    }

    const auto byKey = [](const SortEntry& a, const SortEntry& b) { return a.key < b.key; };
    switch (column) {
    case NameColumn:
    case FolderColumn: {
        // Folders first, then each group by its texts.
        const auto files =
            std::partition(order.begin(), order.end(), [](const SortEntry& entry) { return !(entry.key & kFileBit); });
        SortEntry* const firstFile = order.data() + (files - order.begin());
        SortByTextFrom(order.data(), firstFile, names.data(), 0);
        SortByTextFrom(firstFile, order.data() + order.size(), names.data(), 0);
        break;
    }
    case SizeColumn:
        std::sort(order.begin(), order.end(), [](const SortEntry& a, const SortEntry& b) {
            return a.text != b.text ? a.text < b.text : a.key < b.key;
        });
        break;
    case DateColumn:
        std::sort(order.begin(), order.end(), byKey);
        break;
    default:
        // Types are few and shared: equal texts are usually the same cache entry.
        std::sort(order.begin(), order.end(), [&](const SortEntry& a, const SortEntry& b) {
            if (a.key != b.key)
                return a.key < b.key;
            const WCHAR* x = types[a.index];
            const WCHAR* y = types[b.index];
            return x != y && CompareNamesFolded(x ? x : u"", y ? y : u"") < 0;
        });
        break;
    }
    if (!ascending)
        std::reverse(order.begin(), order.end());
    std::vector<std::uint32_t> indices(count);
    for (std::uint32_t i = 0; i < count; ++i)
        indices[i] = order[i].index;
    return indices;
}

void SortItems(FileList& list, bool ascending, int column)
{
    if (column < NameColumn || column > TypeColumn || list.GetSize() < 2)
        return;
    const FileList& records = list;
    std::vector<std::uint32_t> order = SortOrder(
        static_cast<std::uint32_t>(list.GetSize()),
        [&records](std::uint32_t i) {
            const FileDetail& record = records[static_cast<int>(i)];
            return SortFields{record.name, record.typeText, nullptr, record.size, record.modified, record.attributes};
        },
        ascending, column);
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
