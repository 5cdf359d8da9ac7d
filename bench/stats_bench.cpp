// The folder count of the properties dialogs on a host folder, for bench/stats.sh.
//
//   stats_bench count ROOT              counts ROOT, prints "BYTES ENTRIES SECONDS MAXRSS_KIB"
//   stats_bench make-tree DIR ENTRIES   writes the generated tree
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/kernel/host_path.h"
#include "properties/engine/folder_count.h"

#include "wide_tree.h"

namespace {

namespace fs = std::filesystem;

int Count(const char* root)
{
    std::u16string windowsRoot;
    if (!FromHostPath(root, windowsRoot)) {
        std::fprintf(stderr, "no drive holds %s\n", root);
        return 1;
    }
    while (windowsRoot.size() > 2 && windowsRoot.back() == u'\\')
        windowsRoot.pop_back();
    FolderStats stats;
    const auto start = std::chrono::steady_clock::now();
    CountFolder(windowsRoot, stats);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf("%llu %d %.4f %ld\n", static_cast<unsigned long long>(stats.bytes.load()),
                stats.files.load() + stats.folders.load(), elapsed.count(), self.ru_maxrss);
    return 0;
}

// Folders of ten files, twenty folders to a top folder; one file in ten hidden. Files
// are sparse, so the tree's sizes add up to gigabytes without taking the disk.
int MakeTree(const fs::path& dir, long entries)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<long> size(0, 1 << 20);
    const bool made = bench::MakeWideTree(dir, entries, [&](const fs::path& folder, int leaf, long index) {
        const std::string name = (leaf == 0 ? ".file" : "file") + std::to_string(index) + ".bin";
        const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool sized = fd >= 0 && ::ftruncate(fd, size(random)) == 0;
        if (!sized)
            std::perror(name.c_str());
        if (fd >= 0)
            ::close(fd);
        return sized;
    });
    return made ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "count" && argc == 3)
        return Count(argv[2]);
    if (mode == "make-tree" && argc == 4)
        return MakeTree(argv[2], std::atol(argv[3]));
    std::fprintf(stderr, "usage: stats_bench count ROOT | make-tree DIR ENTRIES\n");
    return 2;
}
