// The search worker on a host folder, timed, for bench/search.sh.
//
//   search_bench search ROOT TEXT [contents]   runs one search, prints
//                                              "HITS SECONDS PEAK_KIB SEARCH_KIB CPU_SECONDS
//                                               USER_SECONDS"
//   search_bench make-tree DIR ENTRIES         writes the generated tree
//
// PEAK_KIB is the process's peak of memory; SEARCH_KIB the part of it the search added
// to what the process held before it started; CPU_SECONDS the processor time the search
// took, user and system, which a machine busy with other work disturbs less; USER_SECONDS
// the part of it spent in this program rather than in the kernel, whose share of a file
// grows once the kernel's cache of inodes no longer holds the whole tree.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <sys/resource.h>

#include "listing/type_cache.h"
#include "model/path_list.h"
#include "platform/kernel/host_path.h"
#include "platform/shell/shell_info.h"
#include "search/engine/search_job.h"
#include "search/engine/search_worker.h"

#include "wide_tree.h"

namespace {

namespace fs = std::filesystem;

struct Usage {
    long peakKiB;
    double cpuSeconds;
    double userSeconds;
};

Usage UsageSoFar()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return {usage.ru_maxrss, seconds(usage.ru_utime) + seconds(usage.ru_stime), seconds(usage.ru_utime)};
}

int Search(const char* root, const char* text, bool contents)
{
    std::u16string windowsRoot;
    if (!FromHostPath(root, windowsRoot)) {
        std::fprintf(stderr, "no drive holds %s\n", root);
        return 1;
    }
    while (windowsRoot.size() > 2 && windowsRoot.back() == u'\\')
        windowsRoot.pop_back();
    auto* lookIn = new PathList;
    lookIn->Add(windowsRoot);
    // Hits carry their type as in the program, so the shell's type questions are timed too.
    SharedTypeCache().SetSource({SHGetFileInfoW, SHGetIconOverlayIndexW});
    auto job = std::make_unique<SearchJob>();
    PrepareSearchJob(*job, lookIn, Utf8ToUtf16(text), contents);
    const Usage before = UsageSoFar();
    const auto start = std::chrono::steady_clock::now();
    SearchWorker(*job);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const int hits = job->resultCount.load();
    const Usage after = UsageSoFar();
    std::printf("%d %.4f %ld %ld %.4f %.4f\n", hits, elapsed.count(), after.peakKiB, after.peakKiB - before.peakKiB,
                after.cpuSeconds - before.cpuSeconds, after.userSeconds - before.userSeconds);
    for (int i = 0; i < hits; ++i)
        delete job->results[i];
    lookIn->Release();
    return 0;
}

// Folders of ten entries, three levels deep, files of a few hundred bytes of words.
// One name in 400 holds "quokka" and one file in 400 holds "wombat" in its text, so
// both searches stay well under the 1000-hit limit. The growth trees, up to 10,000,000
// entries, need rarer texts, or a search would end at its 1000th hit before it had seen
// the whole tree: one name in 40,000 holds "numbat", and so does one file's text in 40,000.
int MakeTree(const fs::path& dir, long entries)
{
    static const char* const words[] = {"alpha", "beta",   "gamma",  "delta",  "kernel", "folder", "index",
                                        "value", "stream", "buffer", "window", "list",   "record", "table"};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> word(0, 13);
    bench::MakeWideTree(dir, entries, [&](const fs::path& folder, int, long index) {
        const bool nameHit = index % 400 == 17;
        const bool textHit = index % 400 == 211;
        const bool rareNameHit = index % 40000 == 10017;
        const bool rareTextHit = index % 40000 == 24011;
        const std::string name = std::string(words[word(random)]) + "_" + std::to_string(index) +
                                 (nameHit ? "_Quokka" : "") + (rareNameHit ? "_Numbat" : "") + ".txt";
        std::ofstream file(folder / name, std::ios::binary);
        for (int line = 0; line < 8; ++line) {
            for (int w = 0; w < 6; ++w)
                file << words[word(random)] << ' ';
            if (textHit && line == 5)
                file << "Wombat ";
            if (rareTextHit && line == 2)
                file << "Numbat ";
            file << '\n';
        }
        return true;
    });
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "search" && argc >= 4)
        return Search(argv[2], argv[3], argc > 4 && std::string(argv[4]) == "contents");
    if (mode == "make-tree" && argc == 4)
        return MakeTree(argv[2], std::atol(argv[3]));
    std::fprintf(stderr, "usage: search_bench search ROOT TEXT [contents] | make-tree DIR ENTRIES\n");
    return 2;
}
