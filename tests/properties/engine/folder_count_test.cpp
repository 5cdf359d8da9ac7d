// Counting folder trees and selections on real folders: what is counted, what is passed
// over (links, folders that cannot be read, pseudo file systems, loops), and that the
// count ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/mount.h>
#include <unistd.h>

#include "platform/kernel/drive_table.h"
#include "properties/engine/folder_count.h"
#include "properties/windows_path.h"
#include "support/cannot_run_here.h"
#include "support/forked_check.h"

namespace {

namespace fs = std::filesystem;

struct Totals {
    ULONGLONG bytes;
    int files;
    int folders;
    int hidden;

    bool operator==(const Totals&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Totals& t)
{
    return out << "{bytes " << t.bytes << ", files " << t.files << ", folders " << t.folders << ", hidden " << t.hidden
               << "}";
}

Totals TotalsOf(const FolderStats& stats)
{
    return {stats.bytes.load(), stats.files.load(), stats.folders.load(), stats.hidden.load()};
}

// Waits for a worker started on its own thread; false after half a minute.
bool WaitUntilFinished(const FolderStats& stats)
{
    for (int i = 0; i < 30000 && !stats.finished.load(std::memory_order_acquire); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return stats.finished.load(std::memory_order_acquire);
}

class FolderCountTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = fs::temp_directory_path() / ("tarnwick-count-" + std::to_string(::getpid()));
        fs::create_directories(root);
        ::setenv("TARNWICK_DRIVES", ("C=" + root.string()).c_str(), 1);
        ReloadDriveTable();
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    void SetUp() override
    {
        dir = root / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir);
        // Walked as nobody in some tests.
        fs::permissions(root, fs::perms(0755));
        fs::permissions(dir, fs::perms(0755));
    }

    void File(const std::string& relative, std::size_t size)
    {
        fs::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative, std::ios::binary) << std::string(size, 'x');
    }
    void Folder(const std::string& relative) { fs::create_directories(dir / relative); }
    // The Windows path of `relative` in the test's folder, without a trailing backslash.
    std::u16string Path(const std::string& relative = {}) const
    {
        return WindowsPathOf(relative.empty() ? dir : dir / relative);
    }

    Totals Count(const std::string& relative = {}) const
    {
        FolderStats stats;
        CountFolder(Path(relative), stats);
        return TotalsOf(stats);
    }

    static inline fs::path root;
    fs::path dir;
};

TEST_F(FolderCountTest, CountsEveryEntryAtEveryDepthButNotTheFolderItself)
{
    EXPECT_EQ(Count(), (Totals{0, 0, 0, 0})) << "an empty folder";

    File("one", 1);
    Folder("sub");
    EXPECT_EQ(Count(), (Totals{1, 1, 1, 0}));

    File("sub/deeper/two", 999);
    File("sub/.hidden-file", 10);
    Folder("sub/.hidden-folder/inside");
    EXPECT_EQ(Count(), (Totals{1010, 3, 4, 2})) << "hidden entries count in the totals and on their own";
}

TEST_F(FolderCountTest, LinksAreEntriesNeverWaysIn)
{
    File("target/a", 100);
    File("target/b", 200);
    Folder("tree");
    fs::create_directory_symlink(dir / "target", dir / "tree/to-folder");
    fs::create_symlink(dir / "target/a", dir / "tree/to-file");
    fs::create_symlink(dir / "nowhere", dir / "tree/dangling");
    // The link to a folder is a folder of the tree; the other links are files of size 0.
    EXPECT_EQ(Count("tree"), (Totals{0, 2, 1, 0}));

    // A selected link to a folder is counted into, as the folder alone would be; the
    // links below the selected items are still entries only.
    FolderStats selection;
    CountItems({Path("tree/to-folder"), Path("target/a")}, selection);
    EXPECT_EQ(TotalsOf(selection), (Totals{400, 3, 1, 0}));
    FolderStats withTheTree;
    CountItems({Path("tree"), Path("tree/to-folder")}, withTheTree);
    EXPECT_EQ(TotalsOf(withTheTree), (Totals{300, 4, 3, 0}));
}

TEST_F(FolderCountTest, SelectedItemsCountWithWhatTheyHold)
{
    File("x", 5);
    File("y", 7);
    File("z/1", 1);
    File("z/2", 2);
    File("z/.3", 3);
    FolderStats stats;
    CountItems({Path("x"), Path("y"), Path("z"), Path("vanished")}, stats);
    // The hidden attribute of the selected items themselves is not looked at, only that
    // of the entries inside selected folders.
    EXPECT_EQ(TotalsOf(stats), (Totals{18, 5, 1, 1}));

    FolderStats none;
    CountItems({}, none);
    EXPECT_EQ(TotalsOf(none), (Totals{0, 0, 0, 0}));
}

TEST_F(FolderCountTest, ACancelledCountStopsAtTheNextFolder)
{
    File("a/1", 1);
    File("b/2", 2);
    FolderStats stats;
    stats.cancelled = true;
    CountFolder(Path(), stats);
    CountItems({Path("a"), Path("b")}, stats);
    EXPECT_EQ(TotalsOf(stats), (Totals{0, 0, 0, 0}));
}

TEST_F(FolderCountTest, AWorkerSetsFinishedAfterItsLastCount)
{
    File("f", 3);
    auto stats = std::make_shared<FolderStats>();
    StartFolderCount(Path(), stats);
    ASSERT_TRUE(WaitUntilFinished(*stats));
    EXPECT_EQ(TotalsOf(*stats), (Totals{3, 1, 0, 0}));

    auto items = std::make_shared<FolderStats>();
    StartItemsCount({Path("f"), Path("f")}, items);
    ASSERT_TRUE(WaitUntilFinished(*items));
    EXPECT_EQ(TotalsOf(*items), (Totals{6, 2, 0, 0}));
}

TEST_F(FolderCountTest, AFolderThatCannotBeReadAddsOnlyItself)
{
    File("open/a", 4);
    File("locked/secret", 50);
    File("locked/inner/more", 60);
    File("listable-only/b", 70);
    fs::permissions(dir / "locked", fs::perms::none);
    // Names can be read here, their details cannot.
    fs::permissions(dir / "listable-only", fs::perms(0444));
    const std::u16string path = Path();
    const bool ran = test_support::RunWithoutRights([&] {
        FolderStats stats;
        CountFolder(path, stats);
        EXPECT_EQ(TotalsOf(stats), (Totals{4, 1, 3, 0}));
    });
    for (const char* folder : {"locked", "listable-only"})
        fs::permissions(dir / folder, fs::perms(0755));
    TW_NEEDS(ran, "a user that file modes bind");
}

TEST_F(FolderCountTest, PseudoFileSystemsAndLoopsAreNotEntered)
{
    File("tree/file", 8);
    Folder("tree/proc");
    Folder("tree/again");
    const fs::path tree = dir / "tree";
    const std::u16string path = Path("tree");
    const bool ran = test_support::RunInPrivateMounts([&] {
        // proc, bound in whole; and the tree bound inside itself, a loop without end.
        ASSERT_EQ(::mount("/proc", (tree / "proc").c_str(), nullptr, MS_BIND | MS_REC, nullptr), 0);
        ASSERT_EQ(::mount(tree.c_str(), (tree / "again").c_str(), nullptr, MS_BIND, nullptr), 0);
        FolderStats stats;
        CountFolder(path, stats);
        // Both count as folders of the tree, and neither is walked.
        EXPECT_EQ(TotalsOf(stats), (Totals{8, 1, 2, 0}));
    });
    TW_NEEDS(ran, "user namespaces (a private mount namespace)");
}

} // namespace
