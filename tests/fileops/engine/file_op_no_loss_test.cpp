// "Nothing is lost": operations meet real faults -- a full disk, a folder the user may
// not read, a special file that cannot be copied, a cancel -- and afterwards every source
// file is either unchanged where it was or complete at its destination, and no partial
// file is left under any name.
//
// The faults need a private mount (a small tmpfs in a mount namespace of its own) or an
// ordinary user (nobody; root ignores permissions). Each test therefore runs its check
// in a forked child that has entered that situation (see support/forked_check.h).
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "fileops/engine/file_op_worker.h"
#include "fileops/fileop_test_support.h"
#include "model/path_list.h"
#include "platform/kernel/files.h"
#include "platform/kernel/threads.h"
#include "support/cannot_run_here.h"
#include "support/forked_check.h"

namespace fs = std::filesystem;
using Answer = ScriptedOwner::Answer;

namespace {

using test_support::MountTmpfs;

// After a move (or copy) from `before` (the source tree as it was), each file is whole
// at exactly one place (a copy: still at its source, and whole or absent at the
// destination), and the destination holds nothing the source did not.
void ExpectNothingLost(const TreeSnapshot& before, const std::string& srcRoot, const std::string& dstRoot, bool moved,
                       int* filesAtDestination = nullptr)
{
    const TreeSnapshot src = Snapshot(srcRoot);
    const TreeSnapshot dst = Snapshot(dstRoot);
    int arrived = 0;
    for (const auto& [path, content] : before) {
        if (content == "<dir>")
            continue;
        const auto atSource = src.find(path);
        const auto atDestination = dst.find(path);
        const bool wholeAtSource = atSource != src.end() && atSource->second == content;
        const bool wholeAtDestination = atDestination != dst.end() && atDestination->second == content;
        if (atDestination != dst.end()) {
            EXPECT_TRUE(wholeAtDestination) << path << " is incomplete at the destination";
        }
        if (moved) {
            EXPECT_NE(wholeAtSource, wholeAtDestination) << path << " must be whole at exactly one place";
        } else {
            EXPECT_TRUE(wholeAtSource) << path << " changed at the source";
        }
        if (atSource != src.end() && !wholeAtSource) {
            ADD_FAILURE() << path << " was damaged at the source";
        }
        arrived += wholeAtDestination;
    }
    for (const auto& [path, content] : dst)
        EXPECT_TRUE(before.count(path)) << path << " appeared at the destination";
    if (filesAtDestination)
        *filesAtDestination = arrived;
}

RunResult RunWithScript(FileOpKind kind, const std::vector<std::u16string>& sources, const std::u16string& destination,
                        ScriptedOwner& owner)
{
    return RunFileOp(kind, sources, destination, &owner);
}

// ---- The checks that run in the child -----------------------------------------------

void DiskFullInTheMiddleOfATree()
{
    for (const FileOpKind kind : {FileOpKind::Copy, FileOpKind::Move}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ScratchFolder scratch;
        for (int i = 0; i < 8; ++i) {
            const std::string folder = scratch.host("src/tree/part" + std::to_string(i % 2));
            MakeFolders(folder);
            WriteHostFile(folder + "/file" + std::to_string(i), PatternBytes(200 * 1024, i));
        }
        ASSERT_TRUE(MountTmpfs(scratch.host("small"), "1m"));
        const TreeSnapshot before = Snapshot(scratch.host("src/tree"));

        ScriptedOwner owner({ScriptedOwner::Error(ErrorChoice::SkipAll)});
        RunWithScript(kind, {scratch.win("src/tree")}, scratch.win("small") + u'\\', owner);

        ASSERT_FALSE(owner.asked.empty());
        EXPECT_EQ(owner.asked[0].systemText, "There is not enough space on the disk.\r\n");
        int arrived = 0;
        ExpectNothingLost(before, scratch.host("src/tree"), scratch.host("small/tree"), kind == FileOpKind::Move,
                          &arrived);
        EXPECT_GT(arrived, 0);
        EXPECT_LT(arrived, 8);
        umount(scratch.host("small").c_str());
    }
}

void CrossDeviceMoveWithOneSkip()
{
    ScratchFolder scratch;
    MakeFolders(scratch.host("src/tree/inner"));
    for (int i = 0; i < 5; ++i)
        WriteHostFile(scratch.host("src/tree/inner/f" + std::to_string(i)), PatternBytes(64 * 1024 + i, 20 + i));
    WriteHostFile(scratch.host("src/tree/top"), PatternBytes(1000, 30));
    ASSERT_EQ(mkfifo(scratch.host("src/tree/inner/pipe").c_str(), 0644), 0);
    ASSERT_TRUE(MountTmpfs(scratch.host("other"), "16m"));
    TreeSnapshot before = Snapshot(scratch.host("src/tree"));
    before.erase("inner/pipe");

    ScriptedOwner owner({ScriptedOwner::Error(ErrorChoice::Skip), ScriptedOwner::Error(ErrorChoice::Skip),
                         ScriptedOwner::Error(ErrorChoice::Skip)});
    const RunResult result =
        RunWithScript(FileOpKind::Move, {scratch.win("src/tree")}, scratch.win("other") + u'\\', owner);

    ASSERT_EQ(owner.asked.size(), 3u);
    EXPECT_EQ(owner.asked[0].first, "There was a problem while trying to move this file:");
    EXPECT_EQ(owner.asked[0].path, Utf8(scratch.win("src/tree/inner/pipe")));
    EXPECT_EQ(owner.asked[1].first, "There was a problem while trying to remove this folder:");
    EXPECT_EQ(owner.asked[1].path, Utf8(scratch.win("src/tree/inner")) + "\\");
    EXPECT_EQ(owner.asked[2].path, Utf8(scratch.win("src/tree")) + "\\");
    int arrived = 0;
    ExpectNothingLost(before, scratch.host("src/tree"), scratch.host("other/tree"), true, &arrived);
    EXPECT_EQ(arrived, 6);
    EXPECT_TRUE(fs::is_fifo(scratch.host("src/tree/inner/pipe")));
    EXPECT_EQ(result.itemsDone, 1);
    umount(scratch.host("other").c_str());
}

void CancelInTheMiddleOfACrossDeviceMove()
{
    constexpr std::size_t kSize = 64u << 20;
    ScratchFolder scratch;
    MakeFolders(scratch.host("src/tree"));
    WriteHostFile(scratch.host("src/tree/big"), PatternBytes(kSize, 40));
    WriteHostFile(scratch.host("src/tree/zz-after"), "after");
    ASSERT_TRUE(MountTmpfs(scratch.host("other"), "128m"));
    const TreeSnapshot before = Snapshot(scratch.host("src/tree"));

    auto* sources = new PathList;
    sources->Add(scratch.win("src/tree"));
    ScriptedOwner owner;
    FileOpState state;
    state.kind = FileOpKind::Move;
    state.owner = &owner;
    HANDLE worker = StartFileOpWorker(new FileOpWorkerArgs{&state, sources, scratch.win("other") + u'\\'});
    const auto waitFor = [](auto condition) {
        for (int i = 0; i < 20000 && !condition(); ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        return condition();
    };
    // Cancel as the dialog does when the operation is paused: the flag, then resume.
    ASSERT_TRUE(waitFor([&] { return state.fileBytes.load() > 0 || state.IsFinished(); }));
    SuspendThread(worker);
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the gate closes within a chunk
    // On a very busy machine the whole file may have gone before the pause took hold.
    const bool pausedMidFile = state.bytesDone.load() == 0;
    state.Cancel();
    ResumeThread(worker);
    ASSERT_TRUE(waitFor([&] { return state.IsFinished(); }));
    CloseHandle(worker);
    sources->Release();

    EXPECT_TRUE(owner.asked.empty());
    ExpectNothingLost(before, scratch.host("src/tree"), scratch.host("other/tree"), true);
    if (pausedMidFile) {
        EXPECT_TRUE(fs::exists(scratch.host("src/tree/big"))) << "the large file was cancelled, not moved";
    }
    EXPECT_TRUE(fs::is_directory(scratch.host("src/tree"))) << "no source folder is removed after a cancel";
    umount(scratch.host("other").c_str());
}

void ReplaceThatFailsHalfWayKeepsTheOldFile()
{
    for (const FileOpKind kind : {FileOpKind::Copy, FileOpKind::Move}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ScratchFolder scratch;
        MakeFolders(scratch.host("src"));
        const std::string fresh = PatternBytes(700 * 1024, 50);
        const std::string old = PatternBytes(500 * 1024, 51);
        WriteHostFile(scratch.host("src/f"), fresh);
        ASSERT_TRUE(MountTmpfs(scratch.host("small"), "1m"));
        WriteHostFile(scratch.host("small/f"), old);

        ScriptedOwner owner({ScriptedOwner::Replace(ReplaceChoice::Replace), ScriptedOwner::Error(ErrorChoice::Skip)});
        RunWithScript(kind, {scratch.win("src/f")}, scratch.win("small") + u'\\', owner);

        ASSERT_EQ(owner.asked.size(), 2u);
        EXPECT_EQ(owner.asked[1].systemText, "There is not enough space on the disk.\r\n");
        EXPECT_EQ(ReadHostFile(scratch.host("small/f")), old);
        EXPECT_EQ(ReadHostFile(scratch.host("src/f")), fresh);
        EXPECT_EQ(Snapshot(scratch.host("small")).size(), 1u) << "no temporary file is left behind";
        umount(scratch.host("small").c_str());
    }
}

// Runs as nobody in a scratch folder prepared by the test.
void UnreadableSubfolderAndReadOnlyItems(const std::string& root)
{
    ASSERT_NE(getuid(), 0u) << "permissions mean nothing to root";
    const TreeSnapshot before = Snapshot(root + "/src/tree"); // the unreadable folder shows as empty

    ScriptedOwner owner({ScriptedOwner::Error(ErrorChoice::Skip), ScriptedOwner::Error(ErrorChoice::Skip)});
    const RunResult moved =
        RunWithScript(FileOpKind::Move, {WinPath(root + "/src/tree")}, WinPath(root + "/dst") + u'\\', owner);
    ASSERT_EQ(owner.asked.size(), 2u);
    EXPECT_EQ(owner.asked[0].first, "There was a problem while trying to access this folder:");
    EXPECT_EQ(owner.asked[0].path, Utf8(WinPath(root + "/src/tree/secret")) + "\\");
    EXPECT_EQ(owner.asked[0].systemText, "Access is denied.\r\n");
    EXPECT_EQ(owner.asked[1].first, "There was a problem while trying to remove this folder:");
    EXPECT_EQ(owner.asked[1].path, Utf8(WinPath(root + "/src/tree")) + "\\");
    EXPECT_EQ(moved.itemsDone, 1);
    TreeSnapshot expected = before;
    expected.erase("secret");
    TreeSnapshot arrived = Snapshot(root + "/dst/tree");
    arrived.erase("secret"); // created at the destination before its source turned out unreadable
    EXPECT_EQ(arrived, expected) << "read-only files and folders move like the others";

    ScriptedOwner quiet;
    const RunResult deleted = RunWithScript(FileOpKind::Delete, {WinPath(root + "/src/rotree")}, {}, quiet);
    EXPECT_TRUE(quiet.asked.empty());
    EXPECT_EQ(deleted.itemsDone, 1);
    EXPECT_FALSE(fs::exists(root + "/src/rotree")) << "read-only items are deleted without a question";
}

// A file that grows while it is moved to another device: the copy holds what the file
// was when it began, so the source must not be deleted. Both stay, and the user is asked.
void SourceThatGrowsDuringACrossDeviceMoveIsKept()
{
    constexpr std::size_t kSize = 64u << 20;
    const std::string appended = PatternBytes(8u << 20, 71);
    ScratchFolder scratch;
    MakeFolders(scratch.host("src"));
    const std::string original = PatternBytes(kSize, 70);
    WriteHostFile(scratch.host("src/growing"), original);
    ASSERT_TRUE(MountTmpfs(scratch.host("other"), "256m"));

    // The pause gate holds the worker between two chunks of the file while more is written
    // to it; on a machine so busy that the whole file went before the pause, it is repeated.
    bool pausedMidFile = false;
    for (int attempt = 0; attempt < 5 && !pausedMidFile; ++attempt) {
        WriteHostFile(scratch.host("src/growing"), original);
        fs::remove(scratch.host("other/growing"));
        auto* sources = new PathList;
        sources->Add(scratch.win("src/growing"));
        ScriptedOwner owner({ScriptedOwner::Error(ErrorChoice::Skip)});
        FileOpState state;
        state.kind = FileOpKind::Move;
        state.owner = &owner;
        HANDLE worker = StartFileOpWorker(new FileOpWorkerArgs{&state, sources, scratch.win("other") + u'\\'});
        for (int i = 0; i < 20000 && state.fileBytes.load() == 0 && !state.IsFinished(); ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        SuspendThread(worker);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pausedMidFile = !state.IsFinished() && state.bytesDone.load() == 0;
        {
            std::ofstream out(scratch.host("src/growing"), std::ios::binary | std::ios::app);
            out << appended;
        }
        ResumeThread(worker);
        for (int i = 0; i < 40000 && !state.IsFinished(); ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        ASSERT_TRUE(state.IsFinished());
        CloseHandle(worker);
        sources->Release();
        if (!pausedMidFile)
            continue;
        EXPECT_EQ(Checksum(ReadHostFile(scratch.host("src/growing"))), Checksum(original + appended))
            << "nothing written meanwhile is lost";
        ASSERT_EQ(owner.asked.size(), 1u);
        EXPECT_EQ(owner.asked[0].first, "There was a problem while trying to move this file:");
        EXPECT_EQ(owner.asked[0].path, Utf8(scratch.win("src/growing")));
        EXPECT_EQ(owner.asked[0].systemText,
                  "The process cannot access the file because it is being used by another process.\r\n");
    }
    EXPECT_TRUE(pausedMidFile);
    umount(scratch.host("other").c_str());
}

// A folder reached again through a bind mount is the same folder: copying it into a
// folder below that mount would copy it into itself, level after level.
void FolderIntoItselfThroughABindMountIsRefused()
{
    ScratchFolder scratch;
    MakeFolders(scratch.host("a/sub"));
    WriteHostFile(scratch.host("a/sub/file"), "content");
    MakeFolders(scratch.host("b"));
    ASSERT_EQ(mount(scratch.host("a").c_str(), scratch.host("b").c_str(), nullptr, MS_BIND, nullptr), 0);
    const TreeSnapshot before = Snapshot(scratch.host("a"));

    for (const FileOpKind kind : {FileOpKind::Copy, FileOpKind::Move}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ScriptedOwner owner({ScriptedOwner::Error(ErrorChoice::Skip)});
        const RunResult result = RunWithScript(kind, {scratch.win("a")}, scratch.win("b/sub") + u'\\', owner);
        ASSERT_EQ(owner.asked.size(), 1u);
        EXPECT_EQ(owner.asked[0].first, kind == FileOpKind::Copy
                                            ? "There was a problem while trying to copy this folder into itself:"
                                            : "There was a problem while trying to move this folder into itself:");
        EXPECT_EQ(result.itemsDone, 1);
        EXPECT_EQ(Snapshot(scratch.host("a")), before) << "nothing is written";
    }
    umount(scratch.host("b").c_str());
}

// Runs as nobody: a read-only file and a read-only folder tree that cannot be deleted
// (root owns the folder that holds them, and a file deep inside) keep their read-only
// attribute, whether the user skips the failures or aborts at the first.
void FailedDeletesKeepReadOnlyItemsReadOnly(const std::string& root)
{
    for (const ErrorChoice choice : {ErrorChoice::Skip, ErrorChoice::Abort}) {
        for (const char* item : {"locked/file", "locked/folder"}) {
            SCOPED_TRACE(std::string(item) + (choice == ErrorChoice::Skip ? " skipped" : " aborted"));
            ScriptedOwner owner(std::vector<Answer>(4, ScriptedOwner::Error(choice)));
            RunWithScript(FileOpKind::Delete, {WinPath(root + "/" + item)}, {}, owner);
            EXPECT_EQ(owner.asked.size(), choice == ErrorChoice::Abort || item == std::string("locked/file") ? 1u : 4u);
            EXPECT_EQ(fs::status(root + "/locked/file").permissions(), fs::perms(0444));
            EXPECT_EQ(fs::status(root + "/locked/folder").permissions(), fs::perms(0555));
            EXPECT_EQ(fs::status(root + "/locked/folder/inner").permissions(), fs::perms(0555));
        }
    }
}

// ---- The tests proper ----------------------------------------------------------------

class NoLoss : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseRootDrive(); }
};

TEST_F(NoLoss, DiskFullInTheMiddleOfATree)
{
    test_support::RunInPrivateMounts(DiskFullInTheMiddleOfATree);
}

TEST_F(NoLoss, CrossDeviceMoveWithOneSkip)
{
    test_support::RunInPrivateMounts(CrossDeviceMoveWithOneSkip);
}

TEST_F(NoLoss, CancelInTheMiddleOfACrossDeviceMove)
{
    test_support::RunInPrivateMounts(CancelInTheMiddleOfACrossDeviceMove);
}

TEST_F(NoLoss, ReplaceThatFailsHalfWayKeepsTheOldFile)
{
    test_support::RunInPrivateMounts(ReplaceThatFailsHalfWayKeepsTheOldFile);
}

TEST_F(NoLoss, UnreadableSubfolderAndReadOnlyItems)
{
    // Only root can make a folder that the user who moves the tree does not own.
    TW_NEEDS(getuid() == 0, "root (a folder owned by another user)");
    ScratchFolder scratch;
    const auto make = [&](const std::string& relative, const std::string& content = {}) {
        const std::string path = scratch.host(relative);
        if (content.empty())
            MakeFolders(path);
        else
            WriteHostFile(path, content);
        ASSERT_EQ(lchown(path.c_str(), test_support::kNobody, test_support::kNobody), 0);
    };
    make("src");
    make("dst");
    make("src/tree");
    make("src/tree/a", PatternBytes(5000, 60));
    make("src/tree/open");
    make("src/tree/open/b", PatternBytes(6000, 61));
    make("src/tree/ro");
    make("src/tree/ro/c", PatternBytes(7000, 62));
    make("src/rotree");
    make("src/rotree/sub");
    make("src/rotree/sub/d", "d");
    for (const char* file : {"src/tree/ro/c", "src/rotree/sub/d"})
        fs::permissions(scratch.host(file), fs::perms(0444));
    for (const char* folder : {"src/tree/ro", "src/rotree/sub", "src/rotree"})
        fs::permissions(scratch.host(folder), fs::perms(0555));
    MakeFolders(scratch.host("src/tree/secret"));
    WriteHostFile(scratch.host("src/tree/secret/hidden"), "root's");
    fs::permissions(scratch.host("src/tree/secret"), fs::perms(0700));

    test_support::RunWithoutRights([&] { UnreadableSubfolderAndReadOnlyItems(scratch.host()); });
    EXPECT_EQ(ReadHostFile(scratch.host("src/tree/secret/hidden")), "root's") << "the skipped folder is untouched";
}

TEST_F(NoLoss, SourceThatGrowsDuringACrossDeviceMoveIsKept)
{
    test_support::RunInPrivateMounts(SourceThatGrowsDuringACrossDeviceMoveIsKept);
}

TEST_F(NoLoss, FolderIntoItselfThroughABindMountIsRefused)
{
    test_support::RunInPrivateMounts(FolderIntoItselfThroughABindMountIsRefused);
}

TEST_F(NoLoss, FailedDeletesKeepReadOnlyItemsReadOnly)
{
    // Only root can make the folder that holds the items another user's.
    TW_NEEDS(getuid() == 0, "root (a folder owned by another user)");
    ScratchFolder scratch;
    // locked and locked/folder/inner/roots are root's, everything else is nobody's.
    MakeFolders(scratch.host("locked/folder/inner/roots"));
    WriteHostFile(scratch.host("locked/file"), "file");
    WriteHostFile(scratch.host("locked/folder/inner/roots/kept"), "root's");
    for (const char* item : {"locked/file", "locked/folder", "locked/folder/inner"})
        ASSERT_EQ(lchown(scratch.host(item).c_str(), test_support::kNobody, test_support::kNobody), 0);
    fs::permissions(scratch.host("locked/file"), fs::perms(0444));
    for (const char* folder : {"locked/folder/inner", "locked/folder"})
        fs::permissions(scratch.host(folder), fs::perms(0555));

    test_support::RunWithoutRights([&] { FailedDeletesKeepReadOnlyItemsReadOnly(scratch.host()); });
    EXPECT_EQ(ReadHostFile(scratch.host("locked/file")), "file");
    EXPECT_EQ(ReadHostFile(scratch.host("locked/folder/inner/roots/kept")), "root's");
}

} // namespace
