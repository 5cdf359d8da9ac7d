#include "search/search_worker.h"

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/kernel/file_identity.h"
#include "platform/kernel/folder_scan.h"
#include "search/file_contains_text.h"
#include "search/search_text.h"

namespace {

// Files larger than this are never read for the content test; a file of exactly this
// size still is.
constexpr DWORD kContentSizeLimit = 1u << 20;

// One walk for the whole search: a folder that several links lead to, or that two roots
// hold, is searched once.
class SearchWalk {
public:
    explicit SearchWalk(SearchJob& job) : job(job)
    {
        if (job.searchContents)
            contents.emplace(job.contentText);
    }

    void Walk(std::u16string_view root)
    {
        path.assign(root);
        if (ScanAt(0).Open(path))
            WalkFolder(0);
    }

private:
    bool LimitReached() const { return job.resultCount.load(std::memory_order_relaxed) >= kMaxSearchResults; }
    bool StopRequested() const { return job.stopRequested.load(std::memory_order_relaxed); }

    // One reader per depth, reused from folder to folder.
    FolderScan& ScanAt(std::size_t depth)
    {
        if (scans.size() <= depth)
            scans.push_back(std::make_unique<FolderScan>());
        return *scans[depth];
    }

    // Reads the folder open in the reader of `depth`, unless this search has been in it
    // already or it shows the kernel's state rather than files.
    void WalkFolder(std::size_t depth)
    {
        FolderScan& scan = *scans[depth];
        if (scan.OnPseudoFileSystem() || !FirstVisit(scan))
            return;
        while (scan.Next())
            if (!VisitEntry(depth))
                break;
    }

    // Network folders have no identity; their servers resolve links themselves.
    bool FirstVisit(const FolderScan& scan)
    {
        FileIdentity identity;
        return !scan.Identity(identity) || visited.insert(identity).second;
    }

    // False ends this folder's loop.
    bool VisitEntry(std::size_t depth)
    {
        FolderScan& scan = *scans[depth];
        if (NameMatches(scan.Name()) || ContentMatches(scan)) {
            if (StopRequested())
                return false;
            // An entry gone since the folder was read is no hit.
            WIN32_FIND_DATAW entry;
            if (scan.Details(entry)) {
                Publish(entry);
                if (LimitReached())
                    return false;
            }
        }
        if (scan.IsFolder()) {
            if (StopRequested())
                return false;
            const std::size_t folderLength = path.size();
            path += u'\\';
            path += scan.Name();
            if (ScanAt(depth + 1).OpenEntry(scan))
                WalkFolder(depth + 1);
            path.resize(folderLength);
            if (LimitReached())
                return false;
        }
        return true;
    }

    bool NameMatches(const WCHAR* name)
    {
        lowered.assign(name);
        LowerAsciiLetters(lowered);
        return lowered.find(job.nameText) != std::u16string::npos;
    }

    bool ContentMatches(FolderScan& scan)
    {
        // Folders have no size and are never read; every other entry needs its size.
        WIN32_FIND_DATAW entry;
        if (!contents || scan.IsFolder() || !scan.Details(entry) || entry.nFileSizeHigh != 0 ||
            entry.nFileSizeLow > kContentSizeLimit || entry.nFileSizeLow < job.contentText.size())
            return false;
        return contents->EntryContains(scan);
    }

    void Publish(const WIN32_FIND_DATAW& entry)
    {
        const int count = job.resultCount.load(std::memory_order_relaxed);
        job.results[count] = BuildSearchResult(entry, path);
        job.resultCount.store(count + 1, std::memory_order_release);
    }

    SearchJob& job;
    std::optional<ContentSearcher> contents;
    std::u16string path;
    std::u16string lowered;
    std::unordered_set<FileIdentity> visited;
    std::vector<std::unique_ptr<FolderScan>> scans;
};

} // namespace

unsigned SearchWorker(SearchJob& job)
{
    LowerAsciiLetters(job.nameText);
    LowerAsciiLetters(job.contentText);
    job.resultCount.store(0, std::memory_order_relaxed);
    if (job.lookIn != nullptr) {
        SearchWalk walk(job);
        for (const std::u16string& root : job.lookIn->paths) {
            if (job.stopRequested.load(std::memory_order_relaxed) ||
                job.resultCount.load(std::memory_order_relaxed) >= kMaxSearchResults)
                break;
            walk.Walk(root);
        }
    }
    job.workerFinished.store(true, std::memory_order_release);
    return 0;
}
