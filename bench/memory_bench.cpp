// The resident memory that browsing one large folder in details view adds to the program,
// per entry, against the floor of the names' own bytes plus 64 bytes per entry; and the
// peak while the folder is listed.
//
//   memory_bench FOLDER   FOLDER is browsed as drive C:, whose root it becomes
#include <QAbstractItemView>
#include <QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <dirent.h>
#include <unistd.h>

#include "browser/file_browser.h"
#include "listing/type_cache.h"
#include "platform/shell/shell_info.h"

namespace {

constexpr long kFloorBytesPerEntry = 64;

long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// The entries of `folder` and the bytes of their names, read before the program's
// baseline is taken so that reading them adds nothing to it.
bool CountNames(const char* folder, long& entries, long& nameBytes)
{
    DIR* dir = ::opendir(folder);
    if (!dir)
        return false;
    entries = nameBytes = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        ++entries;
        nameBytes += static_cast<long>(std::strlen(entry->d_name));
    }
    ::closedir(dir);
    return true;
}

// Samples the resident memory every few milliseconds until stopped; the peak it saw.
class PeakSampler {
public:
    PeakSampler()
        : thread([this] {
              while (!stop.load()) {
                  peak.store(std::max(peak.load(), ResidentBytes()));
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {
    }
    long Stop()
    {
        stop.store(true);
        thread.join();
        return std::max(peak.load(), ResidentBytes());
    }

private:
    std::atomic<bool> stop{false};
    std::atomic<long> peak{0};
    std::thread thread;
};

void Settle(CFileBrowser& browser)
{
    while (browser.loading)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    browser.ListWidget()->viewport()->repaint();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: memory_bench FOLDER\n");
        return 2;
    }
    long entries = 0, nameBytes = 0;
    if (!CountNames(argv[1], entries, nameBytes) || entries == 0) {
        std::fprintf(stderr, "memory_bench: cannot read %s\n", argv[1]);
        return 1;
    }
    ::setenv("TARNWICK_DRIVES", (std::string("C=") + argv[1]).c_str(), 1);
    QApplication app(argc, argv);
    SharedTypeCache().SetSource({SHGetFileInfoW, SHGetIconOverlayIndexW});
    SharedTypeCache().Seed();

    // The empty program: a window in details view showing the drives.
    CFileBrowser browser;
    browser.SetViewMode(ViewMode::Details);
    browser.resize(1024, 768);
    browser.show();
    browser.Navigate({}, LocationKind::Computer, false);
    Settle(browser);
    const long empty = ResidentBytes();

    PeakSampler sampler;
    browser.Navigate(u"C:\\", LocationKind::Folder, false);
    Settle(browser);
    const long peak = sampler.Stop();
    const long browsing = ResidentBytes();
    if (!browser.fileList || browser.fileList->GetSize() != entries) {
        std::fprintf(stderr, "browser shows %d items of %ld\n", browser.fileList ? browser.fileList->GetSize() : -1,
                     entries);
        return 1;
    }

    const double perEntry = static_cast<double>(browsing - empty) / static_cast<double>(entries);
    const double floor = static_cast<double>(nameBytes) / static_cast<double>(entries) + kFloorBytesPerEntry;
    std::printf("memory of browsing %ld entries in details view: empty=%ld KiB browsing=%ld KiB peak=%ld KiB\n",
                entries, empty / 1024, browsing / 1024, peak / 1024);
    std::printf("bytes per entry: ours=%.1f floor=%.1f (names %.1f + %ld) peak=%.1f ratio=%.2f\n", perEntry, floor,
                floor - kFloorBytesPerEntry, kFloorBytesPerEntry,
                static_cast<double>(peak - empty) / static_cast<double>(entries), perEntry / floor);
    return 0;
}
