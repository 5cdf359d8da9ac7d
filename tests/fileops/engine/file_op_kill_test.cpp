// Killed anywhere: a copy, a move within a drive, a move to another file system and a
// delete, each with a file replaced and one skipped, are killed with SIGKILL at many
// points (before each call that changes a file, and at moments during the run). Whatever
// the point, every source file is still whole where it was or whole under its
// destination name, no file under a final name is partial, and nothing the operation
// was not asked to touch has changed.
//
// The move to another file system needs a tmpfs in a private mount namespace; each
// operation runs its kills in a forked child that has entered one (forked_check.h).
// TARNWICK_KILL_POINTS sets the number of points per operation (scripts/kill-anywhere.sh
// runs 200 and prints the matrix of outcomes); otherwise each test kills a small sample.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fileops/fileop_test_support.h"
#include "support/forked_check.h"
#include "support/kill_points.h"

namespace fs = std::filesystem;
using test_support::KillPoint;

namespace {

enum class Operation { Copy, MoveWithinDrive, MoveAcross, Delete };

const char* NameOf(Operation operation)
{
    switch (operation) {
    case Operation::Copy:
        return "copy";
    case Operation::MoveWithinDrive:
        return "move-within-drive";
    case Operation::MoveAcross:
        return "move-across-file-systems";
    case Operation::Delete:
        return "delete";
    }
    return "";
}

// The top-level items the operation is given, below src/.
const std::vector<std::string> kSources = {"tree", "big.bin", "replaced.txt", "skipped.txt"};

bool IsTemporary(const std::string& relative)
{
    const std::string name = fs::path(relative).filename().string();
    return name.starts_with(".tw-") && name.ends_with(".part");
}

// One run's folders: the sources, the destination (on the tmpfs for a move across file
// systems) with the two files that are replaced and skipped and one nobody asked about,
// and a folder beside them that nothing may touch.
struct Fixture {
    std::string src, dst, outside;
    TreeSnapshot srcBefore, dstBefore, outsideBefore;

    Fixture(const ScratchFolder& scratch, const std::string& destination)
        : src(scratch.host("src")),
          dst(destination),
          outside(scratch.host("outside"))
    {
        MakeFolders(src + "/tree/sub/deeper");
        MakeFolders(dst);
        MakeFolders(outside);
        WriteHostFile(src + "/tree/a.txt", PatternBytes(1000, 1));
        WriteHostFile(src + "/tree/sub/b.bin", PatternBytes(300 * 1024, 2));
        WriteHostFile(src + "/tree/sub/empty", "");
        WriteHostFile(src + "/tree/sub/deeper/c.bin", PatternBytes(70 * 1024, 3));
        WriteHostFile(src + "/big.bin", PatternBytes(3 * 1024 * 1024 + 17, 4));
        WriteHostFile(src + "/replaced.txt", PatternBytes(5000, 5));
        WriteHostFile(src + "/skipped.txt", PatternBytes(6000, 6));
        WriteHostFile(dst + "/replaced.txt", PatternBytes(4000, 7));
        WriteHostFile(dst + "/skipped.txt", PatternBytes(4500, 8));
        WriteHostFile(dst + "/bystander.txt", PatternBytes(800, 9));
        WriteHostFile(outside + "/untouched.bin", PatternBytes(50 * 1024, 10));
        srcBefore = Snapshot(src);
        dstBefore = Snapshot(dst);
        outsideBefore = Snapshot(outside);
    }
};

void Run(Operation operation, const Fixture& fixture)
{
    std::vector<std::u16string> sources;
    for (const std::string& source : kSources)
        sources.push_back(WinPath(fixture.src + "/" + source));
    if (operation == Operation::Delete) {
        ScriptedOwner owner;
        RunFileOp(FileOpKind::Delete, sources, {}, &owner);
        return;
    }
    ScriptedOwner owner(
        {ScriptedOwner::Replace(ReplaceChoice::Replace), ScriptedOwner::Replace(ReplaceChoice::DontReplace)});
    RunFileOp(operation == Operation::Copy ? FileOpKind::Copy : FileOpKind::Move, sources, WinPath(fixture.dst) + u'\\',
              &owner);
}

// Checks what a killed run left against the rules and names it: "untouched", "part
// done" or "done", with the temporary files it left, if any.
std::string Judge(Operation operation, const Fixture& fixture, bool finished)
{
    const TreeSnapshot src = Snapshot(fixture.src);
    const TreeSnapshot dst = Snapshot(fixture.dst);
    EXPECT_EQ(Snapshot(fixture.outside), fixture.outsideBefore) << "a folder outside the operation changed";
    int temporaries = 0;
    const bool copies = operation != Operation::Delete;
    const bool moves = operation == Operation::MoveWithinDrive || operation == Operation::MoveAcross;

    for (const auto& [path, content] : fixture.srcBefore) {
        const auto atSource = src.find(path);
        if (atSource != src.end()) {
            EXPECT_EQ(atSource->second, content) << path << " changed at its source";
        }
        if (content == "<dir>")
            continue;
        const bool wholeAtSource = atSource != src.end();
        bool wholeAtDestination = false;
        if (copies && path != "skipped.txt") {
            const auto atDestination = dst.find(path);
            wholeAtDestination = atDestination != dst.end() && atDestination->second == content;
        }
        if (operation == Operation::Copy) {
            EXPECT_TRUE(wholeAtSource) << path << " is gone from its source";
        } else if (moves) {
            EXPECT_TRUE(wholeAtSource || wholeAtDestination) << path << " is whole nowhere";
        }
    }
    for (const auto& [path, content] : dst) {
        if (IsTemporary(path)) {
            ++temporaries;
            continue;
        }
        const auto before = fixture.dstBefore.find(path);
        const auto fromSource = fixture.srcBefore.find(path);
        if (path == "replaced.txt" && copies) {
            EXPECT_TRUE(content == before->second || content == fromSource->second) << "replaced.txt is torn";
        } else if (before != fixture.dstBefore.end()) {
            EXPECT_EQ(content, before->second) << path << " was not the operation's to change";
        } else {
            EXPECT_TRUE(copies && fromSource != fixture.srcBefore.end() && content == fromSource->second)
                << path << " is partial or foreign under a final name";
        }
    }
    for (const auto& [path, content] : src) {
        if (IsTemporary(path)) {
            ++temporaries;
        } else {
            EXPECT_TRUE(fixture.srcBefore.count(path)) << path << " appeared among the sources";
        }
    }

    std::string outcome = src == fixture.srcBefore && dst == fixture.dstBefore ? "untouched" : "part done";
    if (finished) {
        // A run that ended on its own did all it was asked.
        for (const auto& [path, content] : fixture.srcBefore) {
            const bool kept = moves && path == "skipped.txt";
            if (copies && path != "skipped.txt") {
                EXPECT_EQ(dst.count(path), 1u) << path << " did not arrive";
            }
            if (operation != Operation::Copy && !kept) {
                EXPECT_EQ(src.count(path), 0u) << path << " is still at its source";
            }
        }
        outcome = "done";
    }
    if (temporaries > 0)
        outcome += " +" + std::to_string(temporaries) + " temporary";
    return outcome;
}

void KillAnywhere(Operation operation)
{
    UseRootDrive();
    ScratchFolder scratch;
    const std::string destination =
        operation == Operation::MoveAcross ? scratch.host("other-device") : scratch.host("dst");
    if (operation == Operation::MoveAcross) {
        ASSERT_TRUE(test_support::MountTmpfs(destination, "64m"));
    }

    const auto fresh = [&] {
        fs::remove_all(scratch.host("src"));
        fs::remove_all(scratch.host("outside"));
        if (fs::exists(destination)) {
            for (const auto& entry : fs::directory_iterator(destination))
                fs::remove_all(entry.path());
        }
        return Fixture(scratch, destination);
    };

    // A run left alone counts the points and ends with everything done.
    {
        const Fixture fixture = fresh();
        const test_support::KilledRun whole = test_support::RunAndKill([&] { Run(operation, fixture); }, {});
        ASSERT_FALSE(whole.killed);
        ASSERT_GT(whole.calls, 0);
        const Fixture timed = fresh();
        const long duration = test_support::RunMicroseconds([&] { Run(operation, timed); });
        const std::vector<KillPoint> points =
            test_support::KillPointsOver(whole.calls, duration, test_support::KillPointsWanted(12));
        test_support::RecordKillOutcome(NameOf(operation), {KillPoint::BeforeCall, whole.calls}, "the last call");

        for (const KillPoint& point : points) {
            SCOPED_TRACE(std::string(NameOf(operation)) + " killed at " + point.Describe());
            const Fixture killed = fresh();
            const test_support::KilledRun run = test_support::RunAndKill([&] { Run(operation, killed); }, point);
            const std::string outcome = Judge(operation, killed, !run.killed);
            test_support::RecordKillOutcome(NameOf(operation), point, outcome);
        }
    }
    const Fixture done = fresh();
    test_support::RunAndKill([&] { Run(operation, done); }, {});
    EXPECT_EQ(Judge(operation, done, true), "done");
}

} // namespace

TEST(KillAnywhere, Copy)
{
    test_support::RunInPrivateMounts([] { KillAnywhere(Operation::Copy); });
}

TEST(KillAnywhere, MoveWithinADrive)
{
    test_support::RunInPrivateMounts([] { KillAnywhere(Operation::MoveWithinDrive); });
}

TEST(KillAnywhere, MoveToAnotherFileSystem)
{
    test_support::RunInPrivateMounts([] { KillAnywhere(Operation::MoveAcross); });
}

TEST(KillAnywhere, Delete)
{
    test_support::RunInPrivateMounts([] { KillAnywhere(Operation::Delete); });
}
