// Moving to the desktop's Trash, putting back and emptying it, through the real engine
// on real file systems: the home Trash, the Trash at the top of another file system
// (a tmpfs in a private mount namespace) and a file system that can hold none.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "fileops/fileop_test_support.h"
#include "platform/kernel/drive_table.h"
#include "platform/kernel/trash.h"
#include "support/cannot_run_here.h"
#include "support/forked_check.h"
#include "support/temp_drives.h"

namespace fs = std::filesystem;

namespace {

std::string Uid()
{
    return std::to_string(getuid());
}

// The home Trash of the test: $XDG_DATA_HOME/Trash inside the scratch folder.
class TrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseRootDrive();
        MakeFolders(scratch.host("data"));
        setenv("XDG_DATA_HOME", scratch.host("data").c_str(), 1);
    }

    std::string home(const std::string& relative) const { return scratch.host("data/Trash/" + relative); }

    ScratchFolder scratch;
};

void RunOp(FileOpKind kind, const std::vector<std::u16string>& sources, ScriptedOwner& owner)
{
    RunFileOp(kind, sources, {}, &owner);
    EXPECT_TRUE(owner.scriptUsedUp());
}

// The entry whose item is called `name` in its Trash.
const TrashEntry* EntryNamed(const std::vector<TrashEntry>& entries, const std::string& name)
{
    for (const TrashEntry& entry : entries)
        if (Utf8(entry.item).ends_with("\\" + name))
            return &entry;
    return nullptr;
}

} // namespace

TEST_F(TrashTest, ItemsGoToTheHomeTrashWithTheirRecordAndComeBackWhereTheyWere)
{
    MakeFolders(scratch.host("src/tree/sub"));
    WriteHostFile(scratch.host("src/tree/sub/b.bin"), PatternBytes(70000, 1));
    WriteHostFile(scratch.host("src/my file%.txt"), PatternBytes(300, 2));
    const TreeSnapshot before = Snapshot(scratch.host("src"));
    const TreeSnapshot tree = Snapshot(scratch.host("src/tree"));

    ScriptedOwner owner;
    RunOp(FileOpKind::Trash, {scratch.win("src/tree"), scratch.win("src/my file%.txt")}, owner);

    EXPECT_TRUE(Snapshot(scratch.host("src")).empty());
    EXPECT_EQ(Snapshot(home("files/tree")), tree);
    const std::string info = ReadHostFile(home("info/my file%.txt.trashinfo"));
    const std::string path = fs::canonical(scratch.host("src")).string() + "/my%20file%25.txt";
    EXPECT_TRUE(std::regex_match(
        info, std::regex("\\[Trash Info\\]\nPath=" + std::regex_replace(path, std::regex("[.]"), "\\.") +
                         "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
        << info;
    EXPECT_EQ(fs::status(home("info/tree.trashinfo")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    const std::vector<TrashEntry> entries = ListTrash();
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_TRUE(EntryNamed(entries, "tree"));
    EXPECT_EQ(EntryNamed(entries, "tree")->original, WinPath(fs::canonical(scratch.host("src")).string() + "/tree"));

    // The folder they came from is gone by now: it is made again.
    fs::remove_all(scratch.host("src"));
    RunOp(FileOpKind::Restore, {entries[0].item, entries[1].item}, owner);
    EXPECT_EQ(Snapshot(scratch.host("src")), before);
    EXPECT_TRUE(Snapshot(home("")) == TreeSnapshot({{"files", "<dir>"}, {"info", "<dir>"}}));
}

TEST_F(TrashTest, EqualNamesGetNumbersAndEmptyingRemovesItemsWithTheirRecords)
{
    MakeFolders(scratch.host("one"));
    MakeFolders(scratch.host("two"));
    MakeFolders(scratch.host("three"));
    WriteHostFile(scratch.host("one/a.txt"), "1");
    WriteHostFile(scratch.host("two/a.txt"), "2");
    WriteHostFile(scratch.host("three/a.txt"), "3");
    ScriptedOwner owner;
    RunOp(FileOpKind::Trash, {scratch.win("one/a.txt")}, owner);
    // An item that lost its record keeps its name: the next one passes it by.
    WriteHostFile(home("files/a.2.txt"), "orphan");
    RunOp(FileOpKind::Trash, {scratch.win("two/a.txt"), scratch.win("three/a.txt")}, owner);

    EXPECT_EQ(ReadHostFile(home("files/a.txt")), "1");
    EXPECT_EQ(ReadHostFile(home("files/a.2.txt")), "orphan");
    EXPECT_EQ(ReadHostFile(home("files/a.3.txt")), "2");
    EXPECT_EQ(ReadHostFile(home("files/a.4.txt")), "3");
    const std::vector<TrashEntry> entries = ListTrash();
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_TRUE(EntryNamed(entries, "a.4.txt"));
    EXPECT_EQ(EntryNamed(entries, "a.4.txt")->original,
              WinPath(fs::canonical(scratch.host("three")).string() + "/a.txt"));

    // Putting one back onto an item that took its place asks first; kept, it stays in
    // the Trash with its record.
    WriteHostFile(scratch.host("one/a.txt"), "new");
    ScriptedOwner keep({ScriptedOwner::Replace(ReplaceChoice::DontReplace)});
    RunOp(FileOpKind::Restore, {EntryNamed(entries, "a.txt")->item}, keep);
    EXPECT_EQ(ReadHostFile(scratch.host("one/a.txt")), "new");
    EXPECT_EQ(ListTrash().size(), 3u);

    std::vector<std::u16string> items;
    for (const TrashEntry& entry : entries)
        items.push_back(entry.item);
    RunOp(FileOpKind::EmptyTrash, items, owner);
    EXPECT_TRUE(Snapshot(home("")) ==
                TreeSnapshot({{"files", "<dir>"}, {"files/a.2.txt", Checksum("orphan")}, {"info", "<dir>"}}));
}

TEST_F(TrashTest, RecordsThatPointOutsideTheirFileSystemAreNotFollowed)
{
    WriteHostFile(scratch.host("victim"), "keep");
    MakeFolders(home("files/x"));
    MakeFolders(home("info"));
    // The home Trash records absolute paths only, and none that climbs with "..".
    for (const std::string& path :
         {std::string("../../victim"), std::string("relative/x"), scratch.host("data") + "/../victim"}) {
        SCOPED_TRACE(path);
        WriteHostFile(home("info/x.trashinfo"), "[Trash Info]\nPath=" + path + "\n");
        TrashEntry entry;
        EXPECT_FALSE(ReadTrashEntry(WinPath(home("files/x")), entry));
        EXPECT_TRUE(ListTrash().empty());
    }
    EXPECT_EQ(ReadHostFile(scratch.host("victim")), "keep");
}

namespace {

// On a tmpfs of its own, mounted at `top`: the item goes to the Trash at the top of that
// file system (which `shared` prepares), with a Path relative to the top, and comes back.
// The Trash's name ends in the user id as the namespace sees it, which for a normal user
// is not the id outside.
void TrashAtTheTop(const std::string& top, const std::function<void()>& shared, const std::string& trashBeforeUid)
{
    const std::string expectedTrash = trashBeforeUid + Uid();
    ASSERT_TRUE(test_support::MountTmpfs(top, "1m"));
    shared();
    MakeFolders(top + "/docs");
    WriteHostFile(top + "/docs/c.txt", "content");
    test_support::ScopedDriveTable drives("C=/;D=" + top);
    ASSERT_TRUE(CanMoveToTrash(u"D:\\docs\\c.txt"));
    ScriptedOwner owner;
    RunOp(FileOpKind::Trash, {u"D:\\docs\\c.txt"}, owner);

    EXPECT_FALSE(fs::exists(top + "/docs/c.txt"));
    EXPECT_EQ(ReadHostFile(top + "/" + expectedTrash + "/files/c.txt"), "content");
    EXPECT_NE(ReadHostFile(top + "/" + expectedTrash + "/info/c.txt.trashinfo").find("\nPath=docs/c.txt\n"),
              std::string::npos);
    const std::vector<TrashEntry> entries = ListTrash();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].original, u"D:\\docs\\c.txt");
    RunOp(FileOpKind::Restore, {entries[0].item}, owner);
    EXPECT_EQ(ReadHostFile(top + "/docs/c.txt"), "content");
    EXPECT_TRUE(ListTrash().empty());
}

} // namespace

TEST_F(TrashTest, ItemsOnAnotherFileSystemGoToTheTrashAtItsTop)
{
    const std::string top = scratch.host("mnt");
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string trash;
    };
    const std::vector<Case> cases = {
        {"no shared Trash", [] {}, ".Trash-"},
        {"shared Trash with the sticky bit",
         [top] {
             MakeFolders(top + "/.Trash");
             fs::permissions(top + "/.Trash", fs::perms(01777));
         },
         ".Trash/"},
        {"shared Trash without the sticky bit",
         [top] {
             MakeFolders(top + "/.Trash");
             fs::permissions(top + "/.Trash", fs::perms(0777));
         },
         ".Trash-"},
        {"shared Trash that is a link",
         [top] {
             MakeFolders(top + "/elsewhere");
             fs::permissions(top + "/elsewhere", fs::perms(01777));
             fs::create_directory_symlink("elsewhere", top + "/.Trash");
         },
         ".Trash-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool ran = test_support::RunInPrivateMounts([&] { TrashAtTheTop(top, c.prepare, c.trash); });
        TW_NEEDS(ran, "user namespaces (a tmpfs of the test's own)");
    }
}

TEST_F(TrashTest, AFileSystemThatCanHoldNoTrashIsSaidSoAndKeepsTheItem)
{
    const std::string top = scratch.host("ro");
    const bool ran = test_support::RunInPrivateMounts([&] {
        ASSERT_TRUE(test_support::MountTmpfs(top, "1m"));
        WriteHostFile(top + "/d.txt", "content");
        ASSERT_EQ(::mount(nullptr, top.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        test_support::ScopedDriveTable drives("C=/;D=" + top);
        EXPECT_FALSE(CanMoveToTrash(u"D:\\d.txt"));
        ScriptedOwner owner({ScriptedOwner::Error(ErrorChoice::Skip)});
        RunOp(FileOpKind::Trash, {u"D:\\d.txt"}, owner);
        ASSERT_EQ(owner.asked.size(), 1u);
        EXPECT_EQ(owner.asked[0].first, "There was a problem while trying to move this item to the Trash:");
        EXPECT_EQ(ReadHostFile(top + "/d.txt"), "content");
    });
    TW_NEEDS(ran, "user namespaces (a read-only tmpfs)");
}
