// The search walk on small trees of real files.
#include <algorithm>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/kernel/files.h"
#include "platform/kernel/shown_names.h"
#include "search/engine/look_in_text.h"
#include "search/search_fixture.h"
#include "support/working_folder.h"

namespace search_test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Takes the list by value and returns it sorted, so the checks ignore the order of the walk.
std::vector<std::string> Sorted(std::vector<std::string> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

class SearchWalk : public SearchFixture {};

// All leading stars are dropped, so "**.TXT" searches for ".TXT" and "*" leaves an empty text that
// every name holds; folding covers only A to Z, so a lowercase ä misses the name spelled with a
// capital Ä.
TEST_F(SearchWalk, NameTestTakesLeadingStarsOffAndFoldsOnlyAToZ)
{
    for (const char* name : {"notes.txt.bak", "readme.md", "ReadMe.txt", "\xC3\x84rger.doc", "plain"})
        MakeFile(name);
    struct Case {
        std::u16string text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {u"*.txt", {"ReadMe.txt", "notes.txt.bak"}},
        {u"**.TXT", {"ReadMe.txt", "notes.txt.bak"}},
        // A star that is not leading stays, and no name here holds one.
        {u"txt*", {}},
        {u"README", {"ReadMe.txt", "readme.md"}},
        {u"\u00e4", {}},
        {u"\u00c4rger", {"\xC3\x84rger.doc"}},
        {u"*", {"\xC3\x84rger.doc", "ReadMe.txt", "notes.txt.bak", "plain", "readme.md"}},
    };
    for (const Case& c : cases) {
        // A fresh search per case keeps one case's hits out of the next.
        FinishedSearch search;
        Run(search, {Place()}, c.text, false);
        std::vector<std::string> expected;
        for (const std::string& name : c.expected)
            expected.push_back(Windows(name));
        EXPECT_EQ(Sorted(search.Paths()), Sorted(expected)) << Utf16ToUtf8(c.text);
        EXPECT_TRUE(search.job.workerFinished.load());
    }
}

// The host names hold ?, : and *, characters a Windows name cannot; each expected path is built
// with TypedName, and the text is matched as plain characters, so "?" is no wildcard.
TEST_F(SearchWalk, NameTextFindsNamesByTheirRealCharacters)
{
    for (const char* name : {"a?b.txt", "c:d", "e*f", "plain"})
        MakeFile(name);
    const auto found = [this](const char16_t* name) { return Utf16ToUtf8(Place() + u"\\" + TypedName(name)); };
    const struct {
        std::u16string text;
        std::vector<std::string> expected;
    } cases[] = {
        {u"a?b", {found(u"a?b.txt")}},
        {u"C:D", {found(u"c:d")}},
        // Leading stars are still dropped; any other star is a name's own.
        {u"*e*f", {found(u"e*f")}},
        {u"?", {found(u"a?b.txt")}},
    };
    for (const auto& c : cases) {
        FinishedSearch search;
        Run(search, {Place()}, c.text, false);
        EXPECT_EQ(Sorted(search.Paths()), Sorted(c.expected)) << Utf16ToUtf8(c.text);
    }
}

// Four hits in all: the folder, its two matching items and late-hit; "sub", "other" and
// "elsewhere" do not hold the text.
TEST_F(SearchWalk, MatchingFolderComesBeforeItsContentsWhichFollowIt)
{
    MakeFile("hit-folder/inner-hit.txt");
    MakeFile("hit-folder/sub/deep-hit");
    MakeFile("hit-folder/sub/other");
    MakeFile("elsewhere/late-hit");
    FinishedSearch search;
    Run(search, {Place()}, u"HIT", false);
    const std::vector<std::string> paths = search.Paths();
    ASSERT_EQ(paths.size(), 4u);
    // Depth first: the folder, then everything found inside it, with no other hit between.
    const auto folder = std::find(paths.begin(), paths.end(), Windows("hit-folder")) - paths.begin();
    // The walk may take "elsewhere" first, so late-hit may come before the folder, putting the
    // folder at index 1 at most.
    ASSERT_LE(folder, 1);
    EXPECT_THAT(
        std::vector<std::string>(paths.begin() + folder + 1, paths.begin() + folder + 3),
        UnorderedElementsAreArray({Windows("hit-folder\\inner-hit.txt"), Windows("hit-folder\\sub\\deep-hit")}));

    // A folder hit carries the search root with a trailing backslash as its folder, the directory
    // attribute, a size of 0 and an empty size cell.
    const SearchResult& first = *search.job.results[folder];
    EXPECT_EQ(Utf16ToUtf8(first.folder), Windows("") + "\\");
    EXPECT_NE(first.attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_EQ(first.size, 0u);
    EXPECT_EQ(SizeCellText(first), u"");
}

// 1005 files exceed the cap, so the walk stops inside "many" and the second root is never opened,
// as no path holding "second" shows.
TEST_F(SearchWalk, StopsAtTheThousandthHitAndStartsNoFurtherRoot)
{
    for (int i = 0; i < 1005; ++i)
        MakeFile("many/f" + std::to_string(i));
    MakeFile("second/f-never");
    FinishedSearch search;
    Run(search, {Place("many"), Place("second")}, u"*", false);
    EXPECT_EQ(search.Count(), kMaxSearchResults);
    for (const std::string& path : search.Paths())
        EXPECT_EQ(path.find("second"), std::string::npos) << path;
}

TEST_F(SearchWalk, EmptyMissingAndStoppedSearchesFinishWithoutHits)
{
    MakeFile("present");
    FinishedSearch empty;
    Run(empty, {}, u"present", false);
    FinishedSearch missing;
    // Neither root leads to an existing folder, and the search must still finish.
    Run(missing, {Place("no-such-folder"), u"Q:\\nowhere"}, u"present", false);
    FinishedSearch stopped;
    stopped.job.stopRequested = true;
    auto* lookIn = new PathList;
    lookIn->Add(Place());
    PrepareSearchJob(stopped.job, lookIn, u"present", false);
    // Set again after preparation so that the stop holds whatever PrepareSearchJob does to the
    // flag; the worker then runs on this thread.
    stopped.job.stopRequested = true;
    SearchWorker(stopped.job);
    for (FinishedSearch* search : {&empty, &missing, &stopped}) {
        EXPECT_EQ(search->Count(), 0);
        EXPECT_TRUE(search->job.workerFinished.load());
    }
}

// "exactly-limit" is 2^20 bytes with the text at its very end and is read, while "over-limit" is
// one byte longer and skipped though the text starts it; "needle-by-name" matches by its name
// alone and "sub/deep" by folding.
TEST_F(SearchWalk, ContentTestReadsOnlyFilesUpToOneMebibyteAndLongEnough)
{
    const std::string mebibyte(1u << 20, 'x');
    MakeFile("exactly-limit", mebibyte.substr(0, mebibyte.size() - 6) + "needle");
    MakeFile("over-limit", "needle" + mebibyte.substr(0, mebibyte.size() - 5));
    MakeFile("short", "nee");
    MakeFile("star", "say *needle here");
    MakeFile("plain", "say needle here");
    MakeFile("needle-by-name", "nothing");
    MakeFolder("sub");
    MakeFile("sub/deep", "NEEDLE in caps");
    FinishedSearch search;
    Run(search, {Place()}, u"needle", true);
    EXPECT_THAT(search.Paths(), UnorderedElementsAreArray({Windows("exactly-limit"), Windows("star"), Windows("plain"),
                                                           Windows("needle-by-name"), Windows("sub\\deep")}));

    // A leading star is searched in contents but not in names.
    FinishedSearch starred;
    // The name test drops the leading star and finds "needle-by-name", while the contents are
    // searched for "*needle" as typed, which only "star" holds.
    Run(starred, {Place()}, u"*needle", true);
    EXPECT_THAT(starred.Paths(), UnorderedElementsAreArray({Windows("star"), Windows("needle-by-name")}));
}

TEST_F(SearchWalk, ContentTestFollowsTheLineReaderOnRealFiles)
{
    // Each of the first four files loses the text to a rule of the line reader: CR LF splits it,
    // 0x1A ends the file before it, a NUL cuts its line, and UTF-16 puts a NUL after each letter.
    MakeFile("split", "nee\r\ndle");
    MakeFile("after-eof", "head\x1Aneedle");
    MakeFile("after-nul", std::string("ab\0needle", 9));
    MakeFile("utf16", std::string("n\0e\0e\0d\0l\0e\0", 12));
    MakeFile("found", "first line\r\nsecond needle line\r\n");
    FinishedSearch search;
    Run(search, {Place()}, u"needle", true);
    EXPECT_THAT(search.Paths(), ElementsAre(Windows("found")));
    FinishedSearch words;
    // Capitals in the search text are folded too, and a space inside the text is matched like any
    // other character.
    Run(words, {Place()}, u"SECOND needle", true);
    EXPECT_THAT(words.Paths(), ElementsAre(Windows("found")));
}

TEST_F(SearchWalk, DriveDesignatorWalksTheDriveRoot)
{
    std::ofstream(root / "drive-root-marker") << "";
    // The working folder is elsewhere on the drive; "C:" must still mean its root.
    const test_support::ScopedWorkingFolder workingFolder(Host(""));
    FinishedSearch search;
    Run(search, {u"C:"}, u"drive-root-marker", false);
    ASSERT_EQ(search.Count(), 1);
    EXPECT_EQ(search.job.results[0]->folder, u"C:\\");
}

// How many of `paths` end in `name`.
long CountEndingIn(const std::vector<std::string>& paths, const std::string& name)
{
    return std::count_if(paths.begin(), paths.end(), [&](const std::string& path) { return path.ends_with(name); });
}

// link-to-b and the two links into "elsewhere" reach folders the walk also finds by other paths,
// link-to-top makes a cycle back to the root, and the second root lies inside the first.
TEST_F(SearchWalk, LinkedFoldersAreEnteredButEachFolderOnlyOnce)
{
    MakeFile("top/a/inside-a");
    MakeFile("top/b/inside-b");
    MakeFile("elsewhere/inside-elsewhere");
    fs::create_directory_symlink(Host("top/b"), Host("top/a/link-to-b"));
    fs::create_directory_symlink(Host("top"), Host("top/a/link-to-top"));
    fs::create_directory_symlink(Host("elsewhere"), Host("top/a/link-to-elsewhere"));
    fs::create_directory_symlink(Host("elsewhere"), Host("top/b/link-to-elsewhere-too"));
    // The fifo matches by name while the content test is on; the search must still end and list it
    // once.
    ASSERT_EQ(::mkfifo(Host("top/a/inside-fifo").c_str(), 0600), 0);
    // The second root lies inside the first: still one search, so its files come once.
    FinishedSearch search;
    Run(search, {Place("top"), Place("top/b")}, u"inside", true);
    const std::vector<std::string> paths = search.Paths();
    EXPECT_EQ(paths.size(), 4u);
    // The leading backslash makes each name match a whole last component of a path.
    for (const char* name : {"\\inside-a", "\\inside-b", "\\inside-elsewhere", "\\inside-fifo"})
        EXPECT_EQ(CountEndingIn(paths, name), 1) << name;
}

// Two links per level double the paths at every step, so the walk ends in time only if each of the
// 25 folders is visited once; RunBounded must report that it ended.
TEST_F(SearchWalk, FanOutOfLinksEndsWithEachHitOnce)
{
    // 25 folders, each holding two links to the next: 2^24 paths lead to the last one.
    constexpr int kLevels = 25;
    for (int level = 0; level < kLevels; ++level)
        MakeFolder("fan/level" + std::to_string(level));
    for (int level = 0; level + 1 < kLevels; ++level)
        for (const char* link : {"left", "right"})
            fs::create_directory_symlink(Host("fan/level" + std::to_string(level + 1)),
                                         Host("fan/level" + std::to_string(level) + "/" + link));
    MakeFile("fan/level" + std::to_string(kLevels - 1) + "/fan-hit");

    FinishedSearch found;
    ASSERT_TRUE(RunBounded(found, {Place("fan/level0")}, u"fan-hit"));
    EXPECT_EQ(found.Count(), 1);
    FinishedSearch nothing;
    ASSERT_TRUE(RunBounded(nothing, {Place("fan/level0")}, u"no-such-name"));
    EXPECT_EQ(nothing.Count(), 0);
}

TEST_F(SearchWalk, FoldersOfPseudoFileSystemsAreNotEntered)
{
    // Links into the machine's own proc, sysfs and devpts: each holds names that match
    // anything, and proc's links lead back over the whole system.
    MakeFile("plain/file");
    // Each link matches "*" and is listed, but the walk does not enter its target.
    for (const auto& [link, target] : {std::pair{"proc", "/proc"}, {"sys", "/sys"}, {"pts", "/dev/pts"}})
        fs::create_directory_symlink(target, Host(link));
    FinishedSearch through;
    ASSERT_TRUE(RunBounded(through, {Place()}, u"*"));
    EXPECT_THAT(through.Paths(), UnorderedElementsAreArray({Windows("plain"), Windows("plain\\file"), Windows("proc"),
                                                            Windows("sys"), Windows("pts")}));
    // Roots inside those systems give no hits at all.
    FinishedSearch rooted;
    ASSERT_TRUE(RunBounded(rooted, {Place("proc"), Place("sys"), Place("pts")}, u"*"));
    EXPECT_EQ(rooted.Count(), 0);
}

// Each level is made with mkdirat and opened with openat relative to the one above, so no call is
// given the full path of 25 × 201 bytes plus the prefix.
TEST_F(SearchWalk, FindsItemsWhosePathIsLongerThanTheHostAllows)
{
    // 25 levels of 200-byte names: a path of over 5,000 bytes, made level by level
    // relative to the folder above.
    const std::string level(200, 'x');
    constexpr int kLevels = 25;
    MakeFolder("deep");
    int folder = ::open(Host("deep").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The loop stops if an open fails; the ASSERT_GE below then reports it.
    for (int i = 0; i < kLevels && folder >= 0; ++i) {
        ASSERT_EQ(::mkdirat(folder, level.c_str(), 0700), 0);
        const int below = ::openat(folder, level.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        folder = below;
    }
    ASSERT_GE(folder, 0);
    const int file = ::openat(folder, "deep-needle", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, "x", 1), 1);
    ::close(file);
    ::close(folder);

    FinishedSearch search;
    Run(search, {Place("deep")}, u"deep-needle", false);
    std::string expected = Windows("deep");
    for (int i = 0; i < kLevels; ++i)
        expected += "\\" + level;
    ASSERT_THAT(search.Paths(), ElementsAre(expected + "\\deep-needle"));
    EXPECT_EQ(search.job.results[0]->size, 1u);
    // Too long for std::filesystem to remove; rm works its way down by handles.
    EXPECT_EQ(std::system(("rm -rf '" + Host("deep").string() + "'").c_str()), 0);
}

TEST_F(SearchWalk, SearchOfTheWholeSystemDriveEnds)
{
    // C: as the default drive table has it: the host's root, with proc, sysfs and every
    // other mount below it. The test's own folder lies somewhere inside.
    MakeFile("whole-system-marker");
    // C: now stands for the host's root, so the marker is reached by its full host path: a host
    // path /a/b/whole-system-marker is expected as C:\a\b\whole-system-marker.
    UseDriveC("/");
    FinishedSearch whole;
    const bool wholeEnded = RunBounded(whole, {u"C:"}, u"whole-system-marker", std::chrono::seconds(240));
    FinishedSearch kernelState;
    const bool kernelStateEnded = RunBounded(kernelState, {u"C:\\sys", u"C:\\proc"}, u"*");
    // The usual drive C is put back before the checks so that nothing after this test sees the
    // whole host as C:.
    UseDriveC(root);
    EXPECT_TRUE(wholeEnded);
    std::string marker = "C:" + Host("whole-system-marker").string();
    std::replace(marker.begin(), marker.end(), '/', '\\');
    EXPECT_THAT(whole.Paths(), ElementsAre(marker));
    EXPECT_TRUE(kernelStateEnded);
    EXPECT_EQ(kernelState.Count(), 0);
}

TEST_F(SearchWalk, RecordsCarryTheListingTextsAndReadPreferencesPerRecord)
{
    MakeFile("sized.txt", std::string(1500, 'x'));
    // Preferences are read as each record is made: showExtensionAsType is turned off again before
    // the check, yet the type text stays TXT; the date text is 16 characters long.
    appState.sizesInBytes = false;
    appState.showExtensionAsType = true;
    FinishedSearch search;
    Run(search, {Place()}, u"sized", false);
    appState.showExtensionAsType = false;
    ASSERT_EQ(search.Count(), 1);
    const SearchResult& hit = *search.job.results[0];
    EXPECT_EQ(hit.size, 1500u);
    EXPECT_EQ(SizeCellText(hit), u"1.5 KB");
    EXPECT_EQ(std::u16string(hit.typeText), u"TXT");
    EXPECT_EQ(DateCellText(hit).size(), 16u);

    // With sizes in bytes the record's size text is the plain count, and it stays so after the
    // preference is reset.
    appState.sizesInBytes = true;
    FinishedSearch inBytes;
    Run(inBytes, {Place()}, u"sized", false);
    appState.sizesInBytes = false;
    EXPECT_EQ(SizeCellText(*inBytes.job.results[0]), u"1500");
}

TEST_F(SearchWalk, WorkerThreadPublishesSlotsBeforeTheCount)
{
    for (int i = 0; i < 300; ++i)
        MakeFile("tree/d" + std::to_string(i % 10) + "/hit" + std::to_string(i));
    FinishedSearch search;
    auto* lookIn = new PathList;
    lookIn->Add(Place("tree"));
    PrepareSearchJob(search.job, lookIn, u"hit", false);
    // The worker runs on its own thread while this loop plays the window, reading the count with
    // acquire ordering.
    StartSearchWorker(search.job);
    // Whatever count the window reads, every slot below it is a complete record.
    while (!search.job.workerFinished.load(std::memory_order_acquire)) {
        // Folder names d0 to d9 do not hold "hit", so every slot below the count must be one of
        // the 300 files.
        const int count = search.job.resultCount.load(std::memory_order_acquire);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(std::u16string(search.job.results[i]->name).substr(0, 3), u"hit");
        std::this_thread::yield();
    }
    EXPECT_EQ(search.Count(), 300);
}

} // namespace
} // namespace search_test

namespace search_test {
namespace {

TEST(LookInText, SplitsAtBarsKeepingBlanksAndDroppingTrailingBackslashes)
{
    struct Case {
        std::u16string text;
        std::vector<std::u16string> places;
    };
    const Case cases[] = {
        {u"|C:\\Data\\\\||D:|", {u"C:\\Data", u"D:"}},
        {u" C:", {u" C:"}},
        // A piece of backslashes only is an empty place: the root of the current drive.
        {u"C:\\|\\\\", {u"C:", u""}},
        {u"|||", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitLookInText(c.text), c.places) << Utf16ToUtf8(c.text);
    // Joining puts one bar between places, with none at the ends.
    EXPECT_EQ(JoinLookInText({u"C:\\Data", u"D:"}), u"C:\\Data|D:");
}

} // namespace
} // namespace search_test
