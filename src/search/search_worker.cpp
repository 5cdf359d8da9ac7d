#include "search/search_worker.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/kernel/file_identity.h"
#include "platform/kernel/folder_scan.h"
#include "search/file_contains_text.h"
#include "search/search_text.h"

namespace {

// Files larger than this are never read for the content test; a file of exactly this
// size still is.
constexpr DWORD kContentSizeLimit = 1u << 20;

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
        WalkFolder();
    }

private:
    // One folder on the current path: where its path ends in `path`, and its identity
    // once a link below it has needed it.
    struct Ancestor {
        std::size_t pathLength;
        std::optional<FileIdentity> identity;
    };

    bool LimitReached() const { return job.resultCount.load(std::memory_order_relaxed) >= kMaxSearchResults; }
    bool StopRequested() const { return job.stopRequested.load(std::memory_order_relaxed); }

    void WalkFolder()
    {
        ancestors.push_back({path.size(), std::nullopt});
        if (scans.size() < ancestors.size())
            scans.push_back(std::make_unique<FolderScan>());
        FolderScan& scan = *scans[ancestors.size() - 1];
        if (scan.Open(path)) {
            while (scan.Next())
                if (!VisitEntry(scan))
                    break;
        }
        ancestors.pop_back();
    }

    // False ends this folder's loop.
    bool VisitEntry(FolderScan& scan)
    {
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
            if (!scan.IsLink() || !IsOnCurrentPath())
                WalkFolder();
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

    // `path` names a linked folder: is it one of the folders being walked? Their
    // identities are only looked up once a link makes the question come up.
    bool IsOnCurrentPath()
    {
        FileIdentity target;
        if (!GetFileIdentityW(path.c_str(), &target))
            return false;
        for (Ancestor& ancestor : ancestors) {
            if (!ancestor.identity) {
                FileIdentity identity;
                const std::u16string folder = FolderForIdentity(ancestor.pathLength);
                ancestor.identity = GetFileIdentityW(folder.c_str(), &identity) ? identity : FileIdentity{};
            }
            if (*ancestor.identity == target)
                return true;
        }
        return false;
    }

    // A drive designator names the drive's root, which the bare "C:" would not.
    std::u16string FolderForIdentity(std::size_t length) const
    {
        std::u16string folder = path.substr(0, length);
        if (folder.size() == 2 && folder[1] == u':')
            folder += u'\\';
        return folder;
    }

    SearchJob& job;
    std::optional<ContentSearcher> contents;
    std::u16string path;
    std::u16string lowered;
    std::vector<Ancestor> ancestors;
    // One reader per depth, reused from folder to folder.
    std::vector<std::unique_ptr<FolderScan>> scans;
};

} // namespace

unsigned SearchWorker(SearchJob& job)
{
    LowerAsciiLetters(job.nameText);
    LowerAsciiLetters(job.contentText);
    job.resultCount.store(0, std::memory_order_relaxed);
    if (job.lookIn != nullptr) {
        for (const std::u16string& root : job.lookIn->paths) {
            if (job.stopRequested.load(std::memory_order_relaxed) ||
                job.resultCount.load(std::memory_order_relaxed) >= kMaxSearchResults)
                break;
            SearchFolder(job, root);
        }
    }
    job.workerFinished.store(true, std::memory_order_release);
    return 0;
}

void SearchFolder(SearchJob& job, std::u16string_view folder)
{
    SearchWalk(job).Walk(folder);
}
