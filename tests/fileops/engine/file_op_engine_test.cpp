/*
 * Tests the file operation worker end to end on real scratch trees. RunFileOp runs a Copy, Move or
 * Delete of Windows-style source paths into a destination folder. A ScriptedOwner answers the
 * worker's error and replace questions from its script and records each question. Results are
 * checked with Snapshot, the file contents and the RunResult counters. Several tests change the
 * disk from inside a question, while the worker waits for the answer, to cover items that vanish
 * or appear mid-run. The last test drives StartFileOpWorker directly, pausing it with
 * SuspendThread and cancelling before ResumeThread.
 */
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "fileops/engine/file_op_worker.h"
#include "fileops/fileop_test_support.h"
#include "model/path_list.h"
#include "platform/kernel/files.h"
#include "platform/kernel/threads.h"

namespace fs = std::filesystem;
using Answer = ScriptedOwner::Answer;

namespace {

// src/tree with nested, hidden, empty and read-only folders and links of both kinds,
// src/single.txt beside it, and an empty dst.
void MakeSampleTree(const ScratchFolder& scratch)
{
    // The sample tree's folders: a nested one, an empty one, and one that is made read-only below.
    MakeFolders(scratch.host("src/tree/sub/deeper"));
    MakeFolders(scratch.host("src/tree/empty"));
    MakeFolders(scratch.host("src/tree/locked"));
    MakeFolders(scratch.host("dst"));
    WriteHostFile(scratch.host("src/tree/a.txt"), PatternBytes(3000, 1));
    WriteHostFile(scratch.host("src/tree/.hidden"), PatternBytes(100, 2));
    WriteHostFile(scratch.host("src/tree/sub/b.bin"), PatternBytes(70000, 3));
    WriteHostFile(scratch.host("src/tree/sub/deeper/c"), "");
    // The file in locked is written before the folder is made read-only, since it could not be
    // created afterwards.
    WriteHostFile(scratch.host("src/tree/locked/d"), PatternBytes(10, 4));
    // Mode 0555 lets the folder be read and entered but not written.
    fs::permissions(scratch.host("src/tree/locked"), fs::perms(0555));
    // Both link targets are relative, so a copy that keeps their text points into the copied tree.
    fs::create_symlink("a.txt", scratch.host("src/tree/link"));
    fs::create_directory_symlink("sub", scratch.host("src/tree/dirlink"));
    WriteHostFile(scratch.host("src/single.txt"), PatternBytes(500, 5));
}

class FileOpEngine : public ::testing::Test {
protected:
    // Runs once for the suite, before any test.
    static void SetUpTestSuite() { UseRootDrive(); }
    // Fills the fixture's scratch folder.
    void MakeSampleTree() { ::MakeSampleTree(scratch); }

    ScratchFolder scratch;
};

TEST_F(FileOpEngine, CopyAndMoveRecreateTheWholeTree)
{
    // Each kind gets a fresh scratch folder, because Move empties the source.
    for (const FileOpKind kind : {FileOpKind::Copy, FileOpKind::Move}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Shadows the fixture's scratch folder so each pass starts empty.
        ScratchFolder scratch;
        ::MakeSampleTree(scratch);
        const TreeSnapshot tree = Snapshot(scratch.host("src/tree"));
        const std::string single = ReadHostFile(scratch.host("src/single.txt"));

        ScriptedOwner owner;
        // Two sources go into one destination folder, given with a trailing backslash.
        const RunResult result = RunFileOp(kind, {scratch.win("src/tree"), scratch.win("src/single.txt")},
                                           scratch.win("dst") + u'\\', &owner);

        EXPECT_EQ(Snapshot(scratch.host("dst/tree")), tree);
        EXPECT_TRUE(fs::is_symlink(scratch.host("dst/tree/dirlink"))) << "a link to a folder is never entered";
        EXPECT_EQ(ReadHostFile(scratch.host("dst/single.txt")), single);
        EXPECT_TRUE(owner.asked.empty());
        // itemsDone counts top-level sources, not the files inside them.
        EXPECT_EQ(result.itemsDone, 2);
        if (kind == FileOpKind::Copy) {
            EXPECT_EQ(Snapshot(scratch.host("src/tree")), tree);
            // The file sizes add up to 3000 + 100 + 70000 + 10 + 500 = 73610 bytes, since c is
            // empty. The check is a lower bound.
            EXPECT_GE(result.bytesDone, 3000u + 100 + 70000 + 10 + 500);
        } else {
            // symlink_status makes even a dangling link left at the old path count as present.
            EXPECT_FALSE(fs::exists(fs::symlink_status(scratch.host("src/tree")))) << "moved folders are removed";
            EXPECT_FALSE(fs::exists(scratch.host("src/single.txt")));
        }
    }
}

TEST_F(FileOpEngine, DeleteRemovesReadOnlyItemsAndLeavesLinkTargetsAlone)
{
    MakeSampleTree();
    MakeFolders(scratch.host("keep"));
    WriteHostFile(scratch.host("keep/kept.txt"), "kept");
    // A read-only file outside the tree, reached from inside it through the two links below.
    fs::permissions(scratch.host("keep/kept.txt"), fs::perms(0444));
    fs::create_directory_symlink(scratch.host("keep"), scratch.host("src/tree/outside"));
    fs::create_symlink(scratch.host("keep/kept.txt"), scratch.host("src/tree/outside-file"));
    // The single source is read-only as well, and must still be deleted without a question.
    fs::permissions(scratch.host("src/single.txt"), fs::perms(0444));

    ScriptedOwner owner;
    const RunResult result =
        RunFileOp(FileOpKind::Delete, {scratch.win("src/tree"), scratch.win("src/single.txt")}, {}, &owner);

    EXPECT_TRUE(owner.asked.empty());
    EXPECT_EQ(result.itemsDone, 2);
    // Both read-only sources are removed entirely, leaving src empty.
    EXPECT_TRUE(fs::is_empty(scratch.host("src")));
    EXPECT_EQ(ReadHostFile(scratch.host("keep/kept.txt")), "kept");
    // Deleting the links inside the tree leaves the target's content and mode untouched.
    EXPECT_EQ(fs::status(scratch.host("keep/kept.txt")).permissions(), fs::perms(0444))
        << "deleting a link must not change its target";
}

TEST_F(FileOpEngine, ReplaceAnswersForFilesAndFolders)
{
    // The script is consumed in question order, and expected maps each destination file to its
    // final content. replaceMemory is compared with the value from the same row.
    struct Case {
        const char* name;
        std::vector<Answer> script;
        std::map<std::string, std::string> expected; // destination file -> "new", "old" or "absent"
        int itemsDone;
        int replaceMemory;
    };
    // Builds a replace answer; all stands for the box that applies the answer to the rest of the
    // run.
    const auto R = [](ReplaceChoice c, bool all = false) { return ScriptedOwner::Replace(c, all); };
    // Questions come in the order f1, f2, folder d, then d/x. d/fresh never asks because nothing
    // is in its way. A "for all" answer covers the rest of the run, the folder included. Refusing
    // folder d skips d/x and d/fresh alike. Abort with the box ticked stops before anything is
    // copied, so itemsDone is 0.
    const Case cases[] = {
        {"ask for each",
         {R(ReplaceChoice::Replace), R(ReplaceChoice::DontReplace), R(ReplaceChoice::Replace),
          R(ReplaceChoice::Replace)},
         {{"f1", "new"}, {"f2", "old"}, {"d/x", "new"}, {"d/fresh", "new"}},
         3,
         -1},
        {"replace all merges folders",
         {R(ReplaceChoice::Replace, true)},
         {{"f1", "new"}, {"f2", "new"}, {"d/x", "new"}, {"d/fresh", "new"}},
         3,
         0},
        {"don't replace all skips folders too",
         {R(ReplaceChoice::DontReplace, true)},
         {{"f1", "old"}, {"f2", "old"}, {"d/x", "old"}, {"d/fresh", "absent"}},
         3,
         1},
        {"don't replace a folder skips its whole tree",
         {R(ReplaceChoice::Replace), R(ReplaceChoice::Replace), R(ReplaceChoice::DontReplace)},
         {{"f1", "new"}, {"f2", "new"}, {"d/x", "old"}, {"d/fresh", "absent"}},
         3,
         -1},
        {"abort with the box ticked",
         {R(ReplaceChoice::Abort, true)},
         {{"f1", "old"}, {"f2", "old"}, {"d/x", "old"}, {"d/fresh", "absent"}},
         0,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        MakeFolders(folder.host("src/d"));
        MakeFolders(folder.host("dst/d"));
        // Sources hold "new " plus the name and destinations hold "old " plus the name, so each
        // file's content shows which side it came from.
        for (const char* name : {"f1", "f2", "d/x", "d/fresh"})
            WriteHostFile(folder.host("src/") + name, std::string("new ") + name);
        for (const char* name : {"f1", "f2", "d/x"})
            WriteHostFile(folder.host("dst/") + name, std::string("old ") + name);
        // A file only the destination has, which must survive a merge.
        WriteHostFile(folder.host("dst/d/extra"), "extra");

        ScriptedOwner owner(c.script);
        const RunResult result =
            RunFileOp(FileOpKind::Copy, {folder.win("src/f1"), folder.win("src/f2"), folder.win("src/d")},
                      folder.win("dst") + u'\\', &owner);

        // Every scripted answer was used, which shows the exact number of questions was asked.
        EXPECT_TRUE(owner.scriptUsedUp());
        for (const auto& [name, state] : c.expected) {
            const std::string path = folder.host("dst/") + name;
            if (state == "absent")
                EXPECT_FALSE(fs::exists(path)) << name;
            else
                EXPECT_EQ(ReadHostFile(path), state + " " + name) << name;
        }
        EXPECT_EQ(ReadHostFile(folder.host("dst/d/extra")), "extra") << "merging keeps the folder's other contents";
        EXPECT_EQ(result.itemsDone, c.itemsDone);
        EXPECT_EQ(result.replaceMemory, c.replaceMemory);
    }
    // The question names the destination and says what it is.
    ScratchFolder folder;
    MakeFolders(folder.host("src/d"));
    MakeFolders(folder.host("dst/d"));
    // One folder clashes, so exactly one question is asked.
    ScriptedOwner owner({R(ReplaceChoice::DontReplace)});
    RunFileOp(FileOpKind::Copy, {folder.win("src/d")}, folder.win("dst") + u'\\', &owner);
    ASSERT_EQ(owner.asked.size(), 1u);
    EXPECT_EQ(owner.asked[0].first, "The destination folder already exists:");
    // A folder path in a question ends with a backslash.
    EXPECT_EQ(owner.asked[0].path, Utf8(folder.win("dst/d")) + "\\");
}

TEST_F(FileOpEngine, FailedLookupsAreAskedAboutAndSkipAllStillAsksToReplace)
{
    MakeSampleTree();
    // An existing destination makes single.txt ask to be replaced.
    WriteHostFile(scratch.host("dst/single.txt"), "old");
    // SkipAll answers the first missing source, and Replace answers single.txt.
    ScriptedOwner owner({ScriptedOwner::Error(ErrorChoice::SkipAll), ScriptedOwner::Replace(ReplaceChoice::Replace)});
    const RunResult result =
        RunFileOp(FileOpKind::Copy, {scratch.win("src/gone1"), scratch.win("src/gone2"), scratch.win("src/single.txt")},
                  scratch.win("dst") + u'\\', &owner);

    // gone2 is skipped without a question after SkipAll, but the replace question is still asked.
    ASSERT_EQ(owner.asked.size(), 2u);
    EXPECT_EQ(owner.asked[0].first, "There was a problem while trying to access:");
    EXPECT_EQ(owner.asked[0].path, Utf8(scratch.win("src/gone1")));
    // The system message ends with CR LF, as the worker reports it.
    EXPECT_EQ(owner.asked[0].systemText, "The system cannot find the file specified.\r\n");
    EXPECT_EQ(owner.asked[1].kind, "replace");
    // Skipped sources still count toward itemsDone: 3 sources give 3.
    EXPECT_EQ(result.itemsDone, 3);
    EXPECT_TRUE(result.skipAll);
    EXPECT_EQ(ReadHostFile(scratch.host("dst/single.txt")), ReadHostFile(scratch.host("src/single.txt")));
}

TEST_F(FileOpEngine, AbortStopsAtOnceAndLeavesTheCountShort)
{
    MakeSampleTree();
    // The only answer is Abort, given to the error about src/gone.
    ScriptedOwner owner({ScriptedOwner::Error(ErrorChoice::Abort)});
    const RunResult result =
        RunFileOp(FileOpKind::Copy, {scratch.win("src/single.txt"), scratch.win("src/gone"), scratch.win("src/tree")},
                  scratch.win("dst") + u'\\', &owner);
    // Only single.txt, which came before the failure, is counted; tree is never started.
    EXPECT_EQ(result.itemsDone, 1);
    EXPECT_TRUE(fs::exists(scratch.host("dst/single.txt")));
    EXPECT_FALSE(fs::exists(scratch.host("dst/tree")));
}

TEST_F(FileOpEngine, SourceDeletedWhileTheOperationRunsIsSkippedAndNothingElseIsLost)
{
    MakeSampleTree();
    // Each file holds 4096 bytes of a pattern seeded by its letter.
    for (const char* name : {"a", "b", "c"})
        WriteHostFile(scratch.host("src/") + name, PatternBytes(4096, name[0]));
    // An existing dst/a makes the first question a replace question.
    WriteHostFile(scratch.host("dst/a"), "old");
    ScriptedOwner owner({ScriptedOwner::Replace(ReplaceChoice::Replace), ScriptedOwner::Error(ErrorChoice::Skip)});
    // While the first question is open, someone else deletes the second source.
    owner.onQuestion = [&](const Question& q) {
        if (q.kind == "replace")
            fs::remove(scratch.host("src/b"));
    };
    const RunResult result =
        RunFileOp(FileOpKind::Move, {scratch.win("src/a"), scratch.win("src/b"), scratch.win("src/c")},
                  scratch.win("dst") + u'\\', &owner);

    // The second question is the error about the missing b, which is answered with Skip.
    ASSERT_EQ(owner.asked.size(), 2u);
    EXPECT_EQ(owner.asked[1].path, Utf8(scratch.win("src/b")));
    EXPECT_EQ(ReadHostFile(scratch.host("dst/a")), PatternBytes(4096, 'a'));
    EXPECT_EQ(ReadHostFile(scratch.host("dst/c")), PatternBytes(4096, 'c'));
    // b never reaches dst, yet a and c arrive whole.
    EXPECT_FALSE(fs::exists(scratch.host("dst/b")));
    // The skipped b still counts, so all 3 sources are counted.
    EXPECT_EQ(result.itemsDone, 3);
}

// A folder's entries are read in one go before its files are copied, so items can go
// between the listing and their turn. While the question about the first file is open,
// every other file goes from the source and the destination, and so does every other
// subfolder: the walk passes them over as it would had they gone before the listing,
// without a question, and goes on with what is left.
TEST_F(FileOpEngine, FilesGoneSinceTheirFolderWasListedArePassedOver)
{
    for (const FileOpKind kind : {FileOpKind::Copy, FileOpKind::Move}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ScratchFolder folder;
        MakeFolders(folder.host("src/tree"));
        MakeFolders(folder.host("dst/tree"));
        std::vector<std::string> names;
        // Each of the ten files f0 to f9 clashes with an old copy in dst, and each of the ten
        // subfolders s0 to s9 holds one file.
        for (int i = 0; i < 10; ++i) {
            names.push_back("f" + std::to_string(i));
            WriteHostFile(folder.host("src/tree/") + names.back(), PatternBytes(100, i));
            WriteHostFile(folder.host("dst/tree/") + names.back(), "old");
            MakeFolders(folder.host("src/tree/s") + std::to_string(i));
            WriteHostFile(folder.host("src/tree/s") + std::to_string(i) + "/in", PatternBytes(10, i));
        }
        std::string kept;
        std::set<int> doneBefore; // subfolders the walk reached before the question
        // The first Replace answers the clash on the folder tree itself, and the second answers
        // the first file.
        ScriptedOwner owner(
            {ScriptedOwner::Replace(ReplaceChoice::Replace), ScriptedOwner::Replace(ReplaceChoice::Replace)});
        owner.onQuestion = [&](const Question& q) {
            // The folder question passes through, so the changes happen during the file question
            // only.
            if (q.first != "The destination file already exists:")
                return;
            // The file being asked about is the name after the last backslash.
            kept = q.path.substr(q.path.rfind('\\') + 1);
            for (const std::string& name : names)
                if (name != kept) {
                    // Removing each other file from both sides takes away both its source and its
                    // clash.
                    fs::remove(folder.host("src/tree/") + name);
                    fs::remove(folder.host("dst/tree/") + name);
                }
            // The even subfolders go from the source. Any the walk had already copied before the
            // question are noted in doneBefore.
            for (int i = 0; i < 10; i += 2) {
                if (fs::exists(folder.host("dst/tree/s") + std::to_string(i)))
                    doneBefore.insert(i);
                fs::remove_all(folder.host("src/tree/s") + std::to_string(i));
            }
        };
        const RunResult result = RunFileOp(kind, {folder.win("src/tree")}, folder.win("dst") + u'\\', &owner);

        EXPECT_TRUE(owner.scriptUsedUp());
        EXPECT_EQ(owner.asked.size(), 2u) << "no question about the files that went";
        // The expected tree holds the kept file with its new content and every odd subfolder, plus
        // each even one only if it was copied before the question.
        TreeSnapshot expected{{kept, Checksum(PatternBytes(100, std::stoi(kept.substr(1))))}};
        for (int i = 0; i < 10; ++i) {
            if (i % 2 == 0 && !doneBefore.count(i))
                continue;
            expected["s" + std::to_string(i)] = "<dir>";
            expected["s" + std::to_string(i) + "/in"] = Checksum(PatternBytes(10, i));
        }
        EXPECT_EQ(Snapshot(folder.host("dst/tree")), expected);
        // Move removes the source tree, while Copy leaves it.
        EXPECT_EQ(fs::exists(folder.host("src/tree")), kind == FileOpKind::Copy);
        // One top-level source gives 1.
        EXPECT_EQ(result.itemsDone, 1);
    }
}

// A folder the copy has just made holds nothing of anyone else's, so its files go in
// without a look first; but what someone puts there meanwhile is asked about, never
// replaced unasked. The first of the pipes (which are never copied) asks an error
// question, and while it is open someone fills in every name not copied yet.
TEST_F(FileOpEngine, ItemsPutIntoAFolderTheCopyHasJustMadeAreAskedAbout)
{
    MakeFolders(scratch.host("src/tree"));
    // Twenty files and five named pipes are created; the pipes are never copied.
    for (int i = 0; i < 20; ++i)
        WriteHostFile(scratch.host("src/tree/f") + std::to_string(i), PatternBytes(100, i));
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(::mkfifo((scratch.host("src/tree/p") + std::to_string(i)).c_str(), 0644), 0);
    MakeFolders(scratch.host("dst"));

    class Intruder : public FileOpOwner {
    public:
        explicit Intruder(const ScratchFolder& scratch) : scratch(scratch) {}
        // Each pipe raises an error question, and only the first one plants files.
        ErrorChoice AskError(const std::u16string&, const std::u16string&, const std::u16string&) override
        {
            // std::exchange returns the old value of first and clears it, so this branch runs only
            // once.
            if (!std::exchange(first, false))
                return ErrorChoice::Skip;
            // Writes into every f name not yet in the destination, and records each one.
            for (int i = 0; i < 20; ++i) {
                const std::string path = scratch.host("dst/tree/f") + std::to_string(i);
                if (!fs::exists(path)) {
                    WriteHostFile(path, "someone else's");
                    planted.insert("f" + std::to_string(i));
                }
            }
            return ErrorChoice::Skip;
        }
        // Records the last path component and declines, so the planted content stays.
        ReplaceChoice AskReplace(const std::u16string&, const std::u16string& path, bool&) override
        {
            const std::string text = Utf8(path);
            asked.insert(text.substr(text.rfind('\\') + 1));
            return ReplaceChoice::DontReplace;
        }
        const ScratchFolder& scratch;
        std::set<std::string> planted;
        std::set<std::string> asked;
        bool first = true;
    } intruder(scratch);
    RunFileOp(FileOpKind::Copy, {scratch.win("src/tree")}, scratch.win("dst") + u'\\', &intruder);

    ASSERT_FALSE(intruder.planted.empty()) << "all five pipes came last in the listing";
    // Every planted file was asked about, and no file the copy itself wrote caused a question.
    EXPECT_EQ(intruder.asked, intruder.planted);
    for (int i = 0; i < 20; ++i) {
        const std::string name = "f" + std::to_string(i);
        // Planted names keep the intruder's content, and the rest are the copied pattern.
        EXPECT_EQ(ReadHostFile(scratch.host("dst/tree/") + name),
                  intruder.planted.count(name) ? "someone else's" : PatternBytes(100, i))
            << name;
    }
}

TEST_F(FileOpEngine, FolderIntoItselfIsRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        FileOpKind kind;
        const char* destination;
        const char* action;
    };
    // The destination lies inside the source. In the third case this is only visible once alias,
    // which points at src/tree, is resolved.
    const Case cases[] = {
        {"copy into a subfolder", FileOpKind::Copy, "src/tree/sub", "copy this folder into itself"},
        {"move into itself", FileOpKind::Move, "src/tree", "move this folder into itself"},
        {"copy through a link", FileOpKind::Copy, "alias/sub/deeper", "copy this folder into itself"},
    };
    MakeSampleTree();
    fs::create_directory_symlink(scratch.host("src/tree"), scratch.host("alias"));
    const TreeSnapshot before = Snapshot(scratch.host("src"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Try Again repeats the check and is refused again, and Skip then ends it.
        ScriptedOwner owner({ScriptedOwner::Error(ErrorChoice::TryAgain), ScriptedOwner::Error(ErrorChoice::Skip)});
        const RunResult result =
            RunFileOp(c.kind, {scratch.win("src/tree")}, scratch.win(c.destination) + u'\\', &owner);
        ASSERT_EQ(owner.asked.size(), 2u) << "Try Again looks again and is refused again";
        EXPECT_EQ(owner.asked[0].first, std::string("There was a problem while trying to ") + c.action + ":");
        // The refused source folder is named with a trailing backslash.
        EXPECT_EQ(owner.asked[0].path, Utf8(scratch.win("src/tree")) + "\\");
        EXPECT_EQ(owner.asked[0].systemText, "The parameter is incorrect.\r\n");
        // The refused source still counts as one item.
        EXPECT_EQ(result.itemsDone, 1);
        // Nothing under src is written or removed in any case.
        EXPECT_EQ(Snapshot(scratch.host("src")), before);
    }
}

TEST_F(FileOpEngine, ItemsPastedIntoTheirOwnFolderAreLeftAlone)
{
    MakeSampleTree();
    const TreeSnapshot before = Snapshot(scratch.host("src"));
    // Move runs first; since neither kind changes anything, the same snapshot holds for Copy.
    for (const FileOpKind kind : {FileOpKind::Move, FileOpKind::Copy}) {
        ScriptedOwner owner;
        // The destination is the folder that already holds the sources.
        const RunResult result = RunFileOp(kind, {scratch.win("src/single.txt"), scratch.win("src/tree")},
                                           scratch.win("src") + u'\\', &owner);
        EXPECT_TRUE(owner.asked.empty());
        EXPECT_EQ(result.itemsDone, 2);
        EXPECT_EQ(Snapshot(scratch.host("src")), before) << static_cast<int>(kind);
    }
}

TEST_F(FileOpEngine, PauseHoldsTheCopyAndCancelRemovesThePartialFile)
{
    // 64 << 20 is 67108864 bytes, so the copy takes many chunks.
    constexpr std::size_t kSize = 64u << 20;
    MakeFolders(scratch.host("src"));
    const std::string big = PatternBytes(kSize, 9);
    WriteHostFile(scratch.host("src/big"), big);
    WriteHostFile(scratch.host("src/small"), "small");
    auto* sources = new PathList;
    sources->Add(scratch.win("src/big"));
    sources->Add(scratch.win("src/small"));
    // Polls every 500 microseconds, up to 20000 times (about 10 seconds), then checks the
    // condition one last time.
    const auto waitFor = [](auto condition) {
        for (int i = 0; i < 20000 && !condition(); ++i)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        return condition();
    };

    // The pause must land inside the large file; on a machine so busy that the whole
    // file went through before it did, the run is repeated.
    bool pausedMidFile = false;
    for (int attempt = 0; attempt < 3 && !pausedMidFile; ++attempt) {
        fs::remove_all(scratch.host("dst"));
        MakeFolders(scratch.host("dst"));
        ScriptedOwner owner;
        FileOpState state;
        state.kind = FileOpKind::Copy;
        state.owner = &owner;
        // The worker reports its progress through state, which this thread polls.
        HANDLE worker = StartFileOpWorker(new FileOpWorkerArgs{&state, sources, scratch.win("dst") + u'\\'});
        // Waits until the large file has begun or the run has already finished.
        ASSERT_TRUE(waitFor([&] { return state.fileBytes.load() > 0 || state.IsFinished(); }));
        SuspendThread(worker);
        // The gate closes within one chunk; after that nothing moves while paused.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::uint64_t pausedAt = state.fileBytes.load();
        // The pause counts as mid-file when part of the current file has been written and
        // bytesDone is still 0.
        pausedMidFile = pausedAt > 0 && state.bytesDone.load() == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // No bytes move while the thread is suspended.
        EXPECT_EQ(state.fileBytes.load(), pausedAt);

        // Cancel is set before resuming, so the worker sees it as soon as it runs again.
        state.Cancel();
        ResumeThread(worker);
        ASSERT_TRUE(waitFor([&] { return state.IsFinished(); }));
        CloseHandle(worker);
        // A run that was not paused mid-file is only cleaned up, and the loop tries again.
        if (!pausedMidFile)
            continue;
        EXPECT_TRUE(owner.asked.empty()) << "a cancelled transfer is not asked about";
        // The cancelled large file leaves nothing behind in the destination.
        EXPECT_TRUE(fs::is_empty(scratch.host("dst"))) << "no partial file under any name";
        // The large file counts as one item, and the small one is never started.
        EXPECT_EQ(state.itemsDone.load(), 1) << "the second source is never reached";
    }
    EXPECT_TRUE(pausedMidFile);
    // The source is untouched by the cancelled copy.
    EXPECT_EQ(ReadHostFile(scratch.host("src/big")), big);
    // The list was built once and shared by every attempt, and is released after the last one.
    sources->Release();
}

} // namespace
