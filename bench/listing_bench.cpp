// Lists a folder of 100,000 files over 50 extensions with the folder worker, hand-over
// included, and with `ls -l -U` in the same run; prints the ratio of the medians
// (ours / ls) and our peak memory. (The peak of ls is not printed: a child's maxrss
// starts at its parent's, so it would only repeat ours.)
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "listing/listing_workers.h"
#include "listing/type_cache.h"
#include "model/file_list.h"
#include "platform/kernel/files.h"
#include "platform/shell/shell_info.h"
#include "platform/ui/owned_hand_over.h"

#include "bench_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::ListTaker;
using bench::Median;
using bench::SecondsSince;

constexpr int kFiles = 100000;
constexpr int kRuns = 7;
constexpr const char* kExtensions[50] = {"txt", "doc", "docx", "pdf",  "jpg",  "jpeg", "png",  "gif",  "svg", "bmp",
                                         "mp3", "mp4", "mkv",  "avi",  "wav",  "flac", "ogg",  "zip",  "tar", "gz",
                                         "xz",  "7z",  "iso",  "deb",  "rpm",  "c",    "cpp",  "h",    "hpp", "py",
                                         "js",  "ts",  "html", "css",  "json", "xml",  "yaml", "toml", "ini", "cfg",
                                         "log", "csv", "xls",  "xlsx", "ppt",  "odt",  "ods",  "md",   "rs",  "go"};

void Generate(const fs::path& folder)
{
    fs::create_directories(folder);
    for (int i = 0; i < kFiles; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "file%06d.%s", i, kExtensions[i % 50]);
        const int fd = ::open((folder / name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd >= 0) {
            // A few bytes so that sizes differ and size texts have work to do.
            (void)!::write(fd, name, static_cast<std::size_t>(i % 17));
            ::close(fd);
        }
    }
}

double OurListing(HWND window, ListTaker& taker)
{
    taker.list.reset();
    const auto start = Clock::now();
    StartFolderListing(u"C:\\", SendOwnedTo<FileList>(window, WM_APP, 0));
    while (!taker.list)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = SecondsSince(start);
    if (taker.list->GetSize() != kFiles || taker.list->error != 0) {
        std::fprintf(stderr, "listed %d items, error %d\n", taker.list->GetSize(), taker.list->error);
        std::exit(1);
    }
    return seconds;
}

// The file search alone, to tell the layer's share of a listing from the worker's.
double BareEnumeration()
{
    const auto start = Clock::now();
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(u"C:\\*.*", &found);
    if (find != INVALID_HANDLE_VALUE) {
        while (FindNextFileW(find, &found)) {
        }
        FindClose(find);
    }
    return SecondsSince(start);
}

double LsListing(const fs::path& folder)
{
    return bench::TimePeer({"ls", "-l", "-U", folder.string()}, environ);
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path folder = fs::temp_directory_path() / ("tarnwick-bench-listing-" + std::to_string(::getpid()));
    // The folder is drive C: of its own, so the listing is of exactly the generated files.
    ::setenv("TARNWICK_DRIVES", ("C=" + folder.string()).c_str(), 1);
    QCoreApplication app(argc, argv);
    Generate(folder);

    SharedTypeCache().SetSource({SHGetFileInfoW, SHGetIconOverlayIndexW});
    SharedTypeCache().Seed();
    ListTaker taker;
    HWND window = RegisterWindow(&taker);

    // One run each first, so that both meet a warm cache.
    OurListing(window, taker);
    LsListing(folder);
    std::vector<double> ours, ls, search;
    for (int run = 0; run < kRuns; ++run) {
        ours.push_back(OurListing(window, taker));
        ls.push_back(LsListing(folder));
        search.push_back(BareEnumeration());
    }
    UnregisterWindow(window);
    fs::remove_all(folder);

    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    const double oursMedian = Median(ours), lsMedian = Median(ls);
    std::printf("files=%d runs=%d ours=%.3fs ls=%.3fs (of ours, the file search alone: %.3fs)\n", kFiles, kRuns,
                oursMedian, lsMedian, Median(search));
    std::printf("ratio=%.2f\n", oursMedian / lsMedian);
    std::printf("maxrss=%ldKiB (the list alone: %zu KiB)\n", self.ru_maxrss, sizeof(FileDetail) * kFiles / 1024);
    return 0;
}
