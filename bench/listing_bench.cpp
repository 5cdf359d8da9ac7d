// Lists a folder of generated files over 50 extensions with the folder worker, hand-over
// included, beside `ls -l -U` and the listing floor (getdents64 and one statx per entry,
// listing_floor.c) in the same run; prints the medians, the ratios (ours / peer, lower is
// better) and our memory. (The peak of ls is not printed: a child's maxrss starts at its
// parent's, so it would only repeat ours.)
//
//   listing_bench make-folder DIR FILES   writes the generated folder
//   listing_bench measure DIR FILES RUNS  lists DIR, which must hold FILES items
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
#include "platform/ui/app_messages.h"
#include "platform/ui/owned_hand_over.h"

#include "bench_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::ListTaker;
using bench::Median;
using bench::SecondsSince;

constexpr const char* kExtensions[50] = {"txt", "doc", "docx", "pdf",  "jpg",  "jpeg", "png",  "gif",  "svg", "bmp",
                                         "mp3", "mp4", "mkv",  "avi",  "wav",  "flac", "ogg",  "zip",  "tar", "gz",
                                         "xz",  "7z",  "iso",  "deb",  "rpm",  "c",    "cpp",  "h",    "hpp", "py",
                                         "js",  "ts",  "html", "css",  "json", "xml",  "yaml", "toml", "ini", "cfg",
                                         "log", "csv", "xls",  "xlsx", "ppt",  "odt",  "ods",  "md",   "rs",  "go"};

int Generate(const fs::path& folder, long files)
{
    fs::create_directories(folder);
    for (long i = 0; i < files; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "file%07ld.%s", i, kExtensions[i % 50]);
        const int fd = ::open((folder / name).c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            std::perror(name);
            return 1;
        }
        // A few bytes so that sizes differ and size texts have work to do. The bytes are a
        // hole, so that ten million files cost inodes and no data blocks (40 GB otherwise).
        if (::ftruncate(fd, i % 17) != 0) {
            std::perror(name);
            return 1;
        }
        ::close(fd);
    }
    return 0;
}

double OurListing(HWND window, ListTaker& taker, long files)
{
    taker.list.reset();
    const auto start = Clock::now();
    StartFolderListing(u"C:\\", SendOwnedTo<FileList>(window, WM_LISTING_RESULT, 0));
    while (!taker.list)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = SecondsSince(start);
    if (taker.list->GetSize() != files || taker.list->error != 0) {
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

long PeakKiB()
{
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    return self.ru_maxrss;
}

int Measure(int argc, char** argv, const fs::path& folder, long files, int runs)
{
    // The folder is drive C: of its own, so the listing is of exactly the generated files.
    ::setenv("TARNWICK_DRIVES", ("C=" + folder.string()).c_str(), 1);
    QCoreApplication app(argc, argv);
    SharedTypeCache().SetSource({SHGetFileInfoW, SHGetIconOverlayIndexW});
    SharedTypeCache().Seed();
    ListTaker taker;
    HWND window = RegisterWindow(&taker);
    const std::string floor = (fs::read_symlink("/proc/self/exe").parent_path() / "listing_floor").string();
    const std::vector<std::string> lsCommand{"ls", "-l", "-U", folder.string()}, floorCommand{floor, folder.string()};

    // The peak before the first listing, so that what the records take can be told apart.
    const long startPeak = PeakKiB();
    // One run each first, so that all three meet a warm cache.
    OurListing(window, taker, files);
    bench::TimePeer(lsCommand, environ);
    bench::TimePeer(floorCommand, environ);
    std::vector<double> ours, ls, bare, search;
    for (int run = 0; run < runs; ++run) {
        ours.push_back(OurListing(window, taker, files));
        ls.push_back(bench::TimePeer(lsCommand, environ));
        bare.push_back(bench::TimePeer(floorCommand, environ));
        search.push_back(BareEnumeration());
    }
    UnregisterWindow(window);
    const long peak = PeakKiB();

    const double oursMedian = Median(ours), lsMedian = Median(ls), floorMedian = Median(bare);
    std::printf("files=%ld runs=%d ours=%.4fs (of ours, the file search alone: %.4fs)\n", files, runs, oursMedian,
                Median(search));
    std::printf("listing %ld, against ls -l -U: ours=%.4fs ls=%.4fs ratio=%.2f\n", files, oursMedian, lsMedian,
                oursMedian / lsMedian);
    std::printf("listing %ld, against getdents64 and statx: ours=%.4fs floor=%.4fs ratio=%.2f\n", files, oursMedian,
                floorMedian, oursMedian / floorMedian);
    std::printf("memory %ld: maxrss=%ldKiB, before listing %ldKiB; per record %.0f bytes (%zu of them the record)\n",
                files, peak, startPeak, (peak - startPeak) * 1024.0 / static_cast<double>(files), sizeof(FileDetail));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make-folder" && argc == 4)
        return Generate(argv[2], std::atol(argv[3]));
    if (mode == "measure" && argc == 5)
        return Measure(argc, argv, argv[2], std::atol(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: listing_bench make-folder DIR FILES | measure DIR FILES RUNS\n");
    return 2;
}
