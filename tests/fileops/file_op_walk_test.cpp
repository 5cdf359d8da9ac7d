// The walk through a folder tree: it stays inside the tree whatever happens to it while
// it runs, and costs the same per folder at any depth.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "fileop_test_support.h"

namespace fs = std::filesystem;

namespace {

// Answers every error question Skip, as a user clicking through would.
class SkipEverything : public FileOpOwner {
public:
    ErrorChoice AskError(const std::u16string&, const std::u16string&, const std::u16string&) override
    {
        ++errors;
        return ErrorChoice::Skip;
    }
    ReplaceChoice AskReplace(const std::u16string&, const std::u16string&, bool&) override
    {
        return ReplaceChoice::Replace;
    }
    int errors = 0;
};

class FileOpWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseRootDrive(); }
    ScratchFolder scratch;
};

// While a tree is deleted or moved, a racing thread keeps exchanging each of its folders
// with a link to a victim folder outside it. The walk may trip over a swapped entry, but
// it must never act on the victim's files.
TEST_F(FileOpWalk, FolderSwappedForALinkDuringTheWalkNeverRedirectsIt)
{
    constexpr int kFolders = 8;
    constexpr int kFilesEach = 40;
    MakeFolders(scratch.host("victim"));
    for (int i = 0; i < 50; ++i)
        WriteFile(scratch.host("victim/v" + std::to_string(i)), PatternBytes(100, 1000 + i));
    const TreeSnapshot victim = Snapshot(scratch.host("victim"));
    MakeFolders(scratch.host("dst"));

    // At least ten rounds however slow the machine; more while time allows.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    for (int rounds = 0; rounds < 200 && (rounds < 10 || std::chrono::steady_clock::now() < deadline); ++rounds) {
        const FileOpKind kind = rounds % 2 ? FileOpKind::Move : FileOpKind::Delete;
        fs::remove_all(scratch.host("tree"));
        fs::remove_all(scratch.host("dst/tree"));
        for (int f = 0; f < kFolders; ++f) {
            const std::string folder = scratch.host("tree/s" + std::to_string(f));
            MakeFolders(folder);
            for (int i = 0; i < kFilesEach; ++i)
                WriteFile(folder + "/v" + std::to_string(i), "tree's own");
            fs::remove_all(scratch.host("link" + std::to_string(f)));
            fs::create_directory_symlink(scratch.host("victim"), scratch.host("link" + std::to_string(f)));
        }
        std::atomic<bool> stop{false};
        std::thread racer([&] {
            while (!stop.load()) {
                for (int f = 0; f < kFolders; ++f) {
                    const std::string inTree = scratch.host("tree/s" + std::to_string(f));
                    const std::string outside = scratch.host("link" + std::to_string(f));
                    renameat2(AT_FDCWD, inTree.c_str(), AT_FDCWD, outside.c_str(), RENAME_EXCHANGE);
                }
            }
        });
        SkipEverything owner;
        RunFileOp(kind, {scratch.win("tree")}, scratch.win("dst") + u'\\', &owner);
        stop.store(true);
        racer.join();
        const TreeSnapshot after = Snapshot(scratch.host("victim"));
        const auto lost = std::count_if(victim.begin(), victim.end(), [&](const auto& file) {
            const auto found = after.find(file.first);
            return found == after.end() || found->second != file.second;
        });
        ASSERT_EQ(lost, 0) << "victim files lost in round " << rounds << " (kind " << int(kind) << ")";
    }
}

double ProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Links planted at the destination are items, never ways into another folder: a folder
// is not merged into a link's target, and a file replaces the link itself.
TEST_F(FileOpWalk, LinksAtTheDestinationAreNeverWrittenThrough)
{
    MakeFolders(scratch.host("src/tree"));
    WriteFile(scratch.host("src/tree/file"), "new");
    WriteFile(scratch.host("src/single"), "new single");
    MakeFolders(scratch.host("keep"));
    WriteFile(scratch.host("keep/kept"), "kept");
    MakeFolders(scratch.host("dst"));
    fs::create_directory_symlink(scratch.host("keep"), scratch.host("dst/tree"));
    fs::create_symlink(scratch.host("keep/kept"), scratch.host("dst/single"));
    const TreeSnapshot kept = Snapshot(scratch.host("keep"));

    ScriptedOwner owner({ScriptedOwner::Error(ErrorChoice::Skip), ScriptedOwner::Replace(ReplaceChoice::Replace)});
    RunFileOp(FileOpKind::Copy, {scratch.win("src/tree"), scratch.win("src/single")}, scratch.win("dst") + u'\\',
              &owner);

    ASSERT_EQ(owner.asked.size(), 2u);
    EXPECT_EQ(owner.asked[0].first, "There was a problem while trying to create this folder:");
    EXPECT_EQ(owner.asked[0].systemText, "Cannot create a file when that file already exists.\r\n");
    EXPECT_EQ(owner.asked[1].first, "The destination file already exists:");
    EXPECT_EQ(Snapshot(scratch.host("keep")), kept);
    EXPECT_FALSE(fs::is_symlink(scratch.host("dst/single")));
    EXPECT_EQ(ReadFile(scratch.host("dst/single")), "new single");
}

// Processor seconds (the machine's load does not count) for the engine to copy a chain of
// `depth` nested folders and to delete both.
double ChainSeconds(const ScratchFolder& scratch, int depth)
{
    // Built through open folders: the chain is deeper than any path the host accepts.
    fs::remove_all(scratch.host("chain"));
    MakeFolders(scratch.host("chain"));
    MakeFolders(scratch.host("copy"));
    int folder = open(scratch.host("chain").c_str(), O_RDONLY | O_DIRECTORY);
    for (int level = 0; level < depth; ++level) {
        EXPECT_EQ(mkdirat(folder, "level", 0755), 0);
        const int next = openat(folder, "level", O_RDONLY | O_DIRECTORY);
        close(folder);
        folder = next;
    }
    const int file = openat(folder, "bottom", O_WRONLY | O_CREAT, 0644);
    EXPECT_EQ(write(file, "end", 3), 3);
    close(file);
    close(folder);

    ScriptedOwner owner;
    const double start = ProcessSeconds();
    const RunResult copied = RunFileOp(FileOpKind::Copy, {scratch.win("chain")}, scratch.win("copy") + u'\\', &owner);
    const RunResult deleted =
        RunFileOp(FileOpKind::Delete, {scratch.win("chain"), scratch.win("copy/chain")}, {}, &owner);
    const double took = ProcessSeconds() - start;
    EXPECT_TRUE(owner.asked.empty());
    EXPECT_EQ(copied.itemsDone, 1);
    EXPECT_EQ(deleted.itemsDone, 2);
    EXPECT_FALSE(fs::exists(scratch.host("chain")));
    EXPECT_TRUE(fs::is_empty(scratch.host("copy")));
    return took;
}

// A deep chain of folders costs the same per level as a shallow one. Processor time is
// compared, not the clock, and a ratio beyond the slack is measured once more, so that a
// busy machine does not decide the outcome.
TEST_F(FileOpWalk, DeepChainCostsTheSamePerLevel)
{
    constexpr double kSlack = 2.5;
    const auto perLevel = [&](int depth) { return ChainSeconds(scratch, depth) / depth; };
    double shallow = perLevel(500);
    double deep = perLevel(2000);
    if (deep / shallow >= kSlack) {
        shallow = std::min(shallow, perLevel(500));
        deep = std::min(deep, perLevel(2000));
    }
    std::printf("processor time per level: 500 levels %.0f us, 2000 levels %.0f us\n", shallow * 1e6, deep * 1e6);
    EXPECT_LT(deep / shallow, kSlack) << "the time per level grows with the depth";
}

} // namespace
