#include "properties/engine/folder_count.h"

#include <algorithm>
#include <deque>

#include "model/item_entry.h"
#include "platform/kernel/files.h"
#include "platform/kernel/folder_handle.h"
#include "platform/kernel/threads.h"

namespace {

void AddOne(std::atomic<int>& counter)
{
    counter.fetch_add(1, std::memory_order_relaxed);
}

bool Cancelled(const FolderStats& stats)
{
    return stats.cancelled.load(std::memory_order_relaxed);
}

// The walk keeps the folders from the root down to the one being read open, deepest
// last; a deque keeps each handle where it is while deeper ones come and go.
class TreeCount {
public:
    explicit TreeCount(FolderStats& stats) : stats(stats) {}
    ~TreeCount()
    {
        // A child's handle closes before its parent's.
        while (!chain.empty())
            chain.pop_back();
    }

    void Run(std::u16string_view folderPath);

private:
    void CountEntry(const FolderEntry& entry);
    bool MayEnter(FolderHandle& child);

    FolderStats& stats;
    std::deque<FolderHandle> chain;
};

void TreeCount::Run(std::u16string_view folderPath)
{
    if (Cancelled(stats))
        return;
    FolderHandle& root = chain.emplace_back();
    if (!root.Open(folderPath) || root.OnPseudoFileSystem())
        return;
    while (!chain.empty()) {
        FolderEntry entry;
        if (!chain.back().Next(entry)) {
            chain.pop_back();
            continue;
        }
        CountEntry(entry);
        const bool folder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (!folder || (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        if (Cancelled(stats))
            return;
        FolderHandle& parent = chain.back();
        FolderHandle& child = chain.emplace_back();
        // A folder that cannot be opened, or that is no longer the one listed, counts
        // without its contents.
        if (!parent.OpenChild(entry, child) || !MayEnter(child))
            chain.pop_back();
    }
}

void TreeCount::CountEntry(const FolderEntry& entry)
{
    stats.bytes.fetch_add(entry.size, std::memory_order_relaxed);
    if (entry.attributes & FILE_ATTRIBUTE_HIDDEN)
        AddOne(stats.hidden);
    AddOne((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) ? stats.folders : stats.files);
}

bool TreeCount::MayEnter(FolderHandle& child)
{
    if (child.IsNetwork())
        return true;
    const FolderHandle& parent = chain[chain.size() - 2];
    // Only a new device can bring another kind of file system.
    if (child.Identity().volume != parent.Identity().volume && child.OnPseudoFileSystem())
        return false;
    return std::none_of(chain.begin(), chain.end() - 1,
                        [&](const FolderHandle& above) { return above.Identity() == child.Identity(); });
}

} // namespace

void CountFolder(std::u16string_view folderPath, FolderStats& stats)
{
    TreeCount(stats).Run(folderPath);
}

void CountItems(const std::vector<std::u16string>& items, FolderStats& stats)
{
    for (const std::u16string& item : items) {
        if (Cancelled(stats))
            return;
        const DWORD attributes = GetFileAttributesW(item.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            AddOne(stats.folders);
            // A selected link to a folder is counted into, as the properties of that one
            // item would be: it is a folder the user chose. Links met inside are not.
            CountFolder(item, stats);
            continue;
        }
        WIN32_FIND_DATAW entry;
        if (!GetItemEntry(item.c_str(), entry))
            continue;
        stats.bytes.fetch_add((ULONGLONG{entry.nFileSizeHigh} << 32) | entry.nFileSizeLow, std::memory_order_relaxed);
        AddOne(stats.files);
    }
}

void StartFolderCount(std::u16string folderPath, std::shared_ptr<FolderStats> stats)
{
    CloseHandle(BeginThread([folderPath = std::move(folderPath), stats = std::move(stats)] {
        CountFolder(folderPath, *stats);
        stats->finished.store(true, std::memory_order_release);
        return 0u;
    }));
}

void StartItemsCount(std::vector<std::u16string> items, std::shared_ptr<FolderStats> stats)
{
    CloseHandle(BeginThread([items = std::move(items), stats = std::move(stats)] {
        CountItems(items, *stats);
        stats->finished.store(true, std::memory_order_release);
        return 0u;
    }));
}
