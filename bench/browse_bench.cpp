// The file browser on a folder of 100,000 files: from Navigate to the first rows drawn,
// against the folder worker alone in the same run; and sorting the listing by name
// against `LC_ALL=C sort -f` of the same names. Prints the medians and ratio= (ours /
// peer, lower is better) per line.
#include <QAbstractItemView>
#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "browser/file_browser.h"
#include "listing/listing_workers.h"
#include "listing/type_cache.h"
#include "model/sort_items.h"
#include "platform/kernel/host_path.h"
#include "platform/shell/shell_info.h"
#include "platform/ui/app_messages.h"
#include "platform/ui/owned_hand_over.h"
#include "state/app_state.h"

#include "bench_support.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::ListTaker;
using bench::Median;
using bench::SecondsSince;

constexpr int kFiles = 100000;
constexpr int kRuns = 7;

// Names as people and programs make them: words in mixed case, numbers, separators,
// extensions; neither sorted nor sharing one long prefix.
void Generate(const fs::path& folder)
{
    static const char* const words[] = {"Report", "photo",  "IMG",  "invoice", "notes", "Backup", "draft", "scan",
                                        "Budget", "readme", "song", "video",   "data",  "Letter", "_old",  "Setup"};
    static const char* const extensions[] = {"txt", "jpg", "pdf", "docx", "png", "mp3", "c", "h", "zip", "log"};
    fs::create_directories(folder);
    std::uint64_t state = 88172645463325252ull;
    const auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < kFiles; ++i) {
        char name[96];
        const std::uint64_t r = next();
        std::snprintf(name, sizeof name, "%s%c%llu_%d.%s", words[r % 16], "- _"[(r >> 8) % 3],
                      static_cast<unsigned long long>((r >> 16) % 100000), i, extensions[(r >> 40) % 10]);
        const int fd = ::open((folder / name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

// Navigate until the rows are on screen: the listing taken, sorted and the first rows
// drawn from it. Each run comes from another place, as a user opening the folder would.
double Browse(CFileBrowser& browser)
{
    browser.Navigate({}, Computer, false);
    while (browser.loading)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const auto start = Clock::now();
    browser.Navigate(u"C:\\", Folder, false);
    while (browser.loading)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    browser.ListWidget()->viewport()->repaint();
    const double seconds = SecondsSince(start);
    if (!browser.fileList || browser.fileList->GetSize() != kFiles) {
        std::fprintf(stderr, "browser shows %d items\n", browser.fileList ? browser.fileList->GetSize() : -1);
        std::exit(1);
    }
    return seconds;
}

double ListOnly(HWND window, ListTaker& taker)
{
    taker.list.reset();
    const auto start = Clock::now();
    StartFolderListing(u"C:\\", SendOwnedTo<FileList>(window, WM_LISTING_RESULT, 0));
    while (!taker.list)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return SecondsSince(start);
}

double SortOurs(const FileList& listed)
{
    FileList list;
    list.SetSize(listed.GetSize());
    std::copy(listed.begin(), listed.end(), list.begin());
    const auto start = Clock::now();
    SortItems(list, true, NameColumn);
    return SecondsSince(start);
}

double SortPeer(const std::string& namesFile)
{
    char locale[] = "LC_ALL=C";
    char* env[] = {locale, nullptr};
    return bench::TimePeer({"sort", "-f", namesFile}, env);
}

void Report(const char* what, double ours, const char* peerName, double peer)
{
    std::printf("%s: files=%d runs=%d ours=%.4fs %s=%.4fs ratio=%.2f\n", what, kFiles, kRuns, ours, peerName, peer,
                ours / peer);
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path folder = fs::temp_directory_path() / ("tarnwick-bench-browse-" + std::to_string(::getpid()));
    ::setenv("TARNWICK_DRIVES", ("C=" + folder.string()).c_str(), 1);
    QApplication app(argc, argv);
    Generate(folder);
    // The 100,000 new files written out before any timing, so that the flusher does not
    // compete with the runs for the second processor.
    ::sync();
    SharedTypeCache().SetSource({SHGetFileInfoW, SHGetIconOverlayIndexW});
    SharedTypeCache().Seed();

    ListTaker taker;
    HWND window = RegisterWindow(&taker);
    // Both views: icons, the view a new window opens in by default, and details.
    for (const ViewMode viewMode : {ViewMode::Icons, ViewMode::Details}) {
        CFileBrowser browser;
        browser.SetViewMode(viewMode);
        browser.resize(1024, 768);
        browser.show();
        // A warm cache for both first.
        Browse(browser);
        ListOnly(window, taker);
        std::vector<double> ours, worker;
        for (int run = 0; run < kRuns; ++run) {
            ours.push_back(Browse(browser));
            worker.push_back(ListOnly(window, taker));
        }
        Report(viewMode == ViewMode::Icons ? "browse icons" : "browse details", Median(ours), "worker", Median(worker));
    }

    // The names as the listing gave them, unsorted, for both sorts.
    const std::string namesFile = (folder.string() + ".names");
    {
        std::ofstream names(namesFile);
        for (const FileDetail& item : *taker.list)
            names << Utf16ToUtf8(item.name) << '\n';
    }
    SortOurs(*taker.list);
    SortPeer(namesFile);
    std::vector<double> ours, peer;
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(SortOurs(*taker.list));
        peer.push_back(SortPeer(namesFile));
    }
    Report("sort by name", Median(ours), "sort_f", Median(peer));

    UnregisterWindow(window);
    fs::remove(namesFile);
    fs::remove_all(folder);
    return 0;
}
