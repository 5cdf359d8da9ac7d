#include "state/settings_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <unistd.h>

#include "support/temp_drives.h"

#include "support/ended_process.h"
#include "support/forked_check.h"
#include "support/kill_points.h"

namespace fs = std::filesystem;

namespace {

// Every test gets its own program folder on drive C:, which the drive table maps to a
// temporary host folder, so nothing depends on the machine's own drives.
class SettingsFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { root = test_support::UseTempDrives("settings", {{'C', "c"}}); }
    static void TearDownTestSuite() { fs::remove_all(root); }

    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = root / "c" / name;
        fs::create_directories(folder);
        state.programFolder = u"C:\\" + std::u16string(name.begin(), name.end()) + u"\\";
    }

    void Put(const char* name, const std::string& bytes) { std::ofstream(folder / name, std::ios::binary) << bytes; }
    std::string Get(const char* name)
    {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static inline fs::path root;
    fs::path folder;
    AppState state;
};

std::string Numbers(const AppState& s)
{
    return std::to_string(static_cast<int>(s.viewMode)) + " " + std::to_string(s.windowWidth) + " " +
           std::to_string(s.windowHeight) + " " + std::to_string(s.treeWidth) + " " +
           std::to_string(s.showHiddenFiles.load()) + " " + std::to_string(s.autoExpandTree) + " " +
           std::to_string(s.openInNewWindow) + " " + std::to_string(s.sizesInBytes.load()) + " " +
           std::to_string(s.classicAddressBar) + " " + std::to_string(s.showExtensionAsType.load());
}

TEST_F(SettingsFilesTest, NoFilesGiveDefaultsAndExitWritesAllThree)
{
    state.recentLocations.emplace_back(LocationKind::Folder, u"C:\\stale\\");
    ReadSettingsFiles(state);
    EXPECT_EQ(Numbers(state), "0 800 600 200 0 1 0 0 0 0");
    EXPECT_TRUE(state.recentLocations.empty());
    EXPECT_TRUE(state.bookmarkList.empty());

    WriteSettingsFiles(state);
    EXPECT_EQ(Get("settings"), "0 800 600 200 0 1 0 0 0 0\r\n");
    EXPECT_TRUE(fs::exists(folder / "recently-used"));
    EXPECT_EQ(Get("recently-used"), "");
    EXPECT_EQ(Get("bookmarks"), "");
}

TEST_F(SettingsFilesTest, SettingsLineIsScannedUntilItStops)
{
    struct Case {
        const char* file;
        const char* read;
    };
    const Case cases[] = {
        {"1 1024 768 250", "1 1024 768 250 0 1 0 0 0 0"},
        {"1 1024 768 250\r\n0 0 0 0 1 1 1 1 1 1\r\n", "1 1024 768 250 0 1 0 0 0 0"}, // first line only
        {"0 800 600 200 7 0 -3 1 0 1\n", "0 800 600 200 1 0 1 1 0 1"},               // any non-zero is on
        {"-5 99999999999 600 200 1", "-5 2147483647 600 200 1 1 0 0 0 0"},           // used as read
        {"1 2 x 4 1 1 1 1 1 1", "1 2 600 200 0 1 0 0 0 0"},
        {"  3\t4   5 6", "3 4 5 6 0 1 0 0 0 0"},
        {"not numbers", "0 800 600 200 0 1 0 0 0 0"},
        {"", "0 800 600 200 0 1 0 0 0 0"},
    };
    for (const Case& c : cases) {
        Put("settings", c.file);
        ReadSettingsFiles(state);
        EXPECT_EQ(Numbers(state), c.read) << "file: " << c.file;
    }
}

TEST_F(SettingsFilesTest, FlagsAreWrittenBackAsZeroOrOne)
{
    Put("settings", "1 900 700 210 7 0 0 255 0 1\r\n");
    ReadSettingsFiles(state);
    WriteSettingsFiles(state);
    EXPECT_EQ(Get("settings"), "1 900 700 210 1 0 0 1 0 1\r\n");
}

TEST_F(SettingsFilesTest, TheTrashSettingIsAnEleventhNumberWrittenOnlyWhenOn)
{
    const struct {
        const char* file;
        bool on;
        const char* written;
    } cases[] = {
        {"0 800 600 200 0 1 0 0 0 0 3\r\n", true, "0 800 600 200 0 1 0 0 0 0 1\r\n"},
        {"0 800 600 200 0 1 0 0 0 0 0\r\n", false, "0 800 600 200 0 1 0 0 0 0\r\n"},
        {"0 800 600 200 0 1 0 0 0 0\r\n", false, "0 800 600 200 0 1 0 0 0 0\r\n"},
    };
    for (const auto& c : cases) {
        Put("settings", c.file);
        ReadSettingsFiles(state);
        EXPECT_EQ(state.deleteToTrash, c.on) << c.file;
        WriteSettingsFiles(state);
        EXPECT_EQ(Get("settings"), c.written);
    }
}

TEST_F(SettingsFilesTest, ListLinesGiveKindAndPathFromTheThirdCharacter)
{
    // Lines whose kind names no place (12, none, an empty line, -3) are left out.
    Put("bookmarks", "5;D:\\Work\\\r\n12;X\r\n\r\n2;\n  4;\\\\srv\\\r\nx;C:\\Odd\\\r\n-3;Y");
    ReadSettingsFiles(state);
    struct Expected {
        int kind;
        std::u16string path;
    };
    const Expected expected[] = {{5, u"D:\\Work\\"}, {2, u""}, {4, u"4;\\\\srv\\"}};
    ASSERT_EQ(state.bookmarkList.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(static_cast<int>(state.bookmarkList[i].kind), expected[i].kind) << i;
        EXPECT_TRUE(state.bookmarkList[i].path == expected[i].path) << i;
        EXPECT_EQ(state.bookmarkList[i].focusedItem, -1) << i;
    }
}

TEST_F(SettingsFilesTest, HandEditedListsSettleAfterOneSave)
{
    // A kind of more than one character would be written back with its tail in the path
    // and grow at every save; such lines go, every place line stays as it reads.
    const std::string handEdited = "5;C:\\A\\\r\n-2147483648;147483648;X\r\n12;Y\r\n\r\n 4;\\\\srv\\\r\n0;Z\r\n3;\r\n";
    const std::string settled = "5;C:\\A\\\r\n4;;\\\\srv\\\r\n3;\r\n";
    Put("bookmarks", handEdited);
    Put("recently-used", handEdited);
    for (int round = 1; round <= 2; ++round) {
        ReadSettingsFiles(state);
        WriteSettingsFiles(state);
        EXPECT_EQ(Get("bookmarks"), settled) << "round " << round;
        EXPECT_EQ(Get("recently-used"), settled) << "round " << round;
    }
}

TEST_F(SettingsFilesTest, RecentListKeepsTheFirstTenLines)
{
    std::string lines;
    for (int i = 0; i < 15; ++i)
        lines += "5;C:\\Folder" + std::to_string(i) + "\\\r\n";
    Put("recently-used", lines);
    ReadSettingsFiles(state);
    ASSERT_EQ(state.recentLocations.size(), 10u);
    EXPECT_TRUE(state.recentLocations.front().path == u"C:\\Folder0\\");
    EXPECT_TRUE(state.recentLocations.back().path == u"C:\\Folder9\\");

    WriteSettingsFiles(state);
    EXPECT_EQ(Get("recently-used"), lines.substr(0, lines.find("5;C:\\Folder10")));
}

TEST_F(SettingsFilesTest, PathsRoundTripWithLatinOneLinesByteForByte)
{
    // Latin-1 characters are single bytes; others, lone surrogates of undecodable host
    // names included, come back exactly; a "?" that is not an escape stays as it was.
    const std::u16string latin = u"C:\\Donn\u00e9es \u00ff\\";
    const std::u16string wide = u"C:\\\u4e2d\u6587\\\U0001F600\\\xDC80?00e9\\";
    const std::u16string question = u"C:\\a?b\\c?12\\";
    state.bookmarkList = {Location(LocationKind::Folder, latin), Location(LocationKind::Folder, wide),
                          Location(LocationKind::Server, question)};
    WriteSettingsFiles(state);

    const std::string written = Get("bookmarks");
    EXPECT_EQ(written.substr(0, written.find("\r\n") + 2), "5;C:\\Donn\xe9"
                                                           "es \xff\\\r\n");

    AppState reread;
    reread.programFolder = state.programFolder;
    ReadSettingsFiles(reread);
    ASSERT_EQ(reread.bookmarkList.size(), 3u);
    EXPECT_TRUE(reread.bookmarkList[0].path == latin);
    EXPECT_TRUE(reread.bookmarkList[1].path == wide);
    EXPECT_TRUE(reread.bookmarkList[2].path == question);
    EXPECT_EQ(static_cast<int>(reread.bookmarkList[2].kind), 4);
}

TEST_F(SettingsFilesTest, FileThatCannotBeWrittenIsSkippedAndTheOthersAreWritten)
{
    Put("settings", "1 2 3 4 1 1 1 1 1 1\r\n");
    fs::create_directory(folder / "recently-used"); // in the way of the file
    state.recentLocations = {Location(LocationKind::Folder, u"C:\\A\\")};
    state.bookmarkList = {Location(LocationKind::Folder, u"C:\\B\\")};
    WriteSettingsFiles(state);

    EXPECT_EQ(Get("settings"), "0 800 600 200 0 1 0 0 0 0\r\n");
    EXPECT_TRUE(fs::is_directory(folder / "recently-used"));
    EXPECT_EQ(Get("bookmarks"), "5;C:\\B\\\r\n");
    // Nothing half-written is left beside them.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().extension(), "") << entry.path();
}

TEST_F(SettingsFilesTest, PlantedOrStaleTemporariesAreNeitherFollowedNorInTheWay)
{
    // First links to another file where each file's temporary used to be, then regular
    // files left there by a crash: neither is written through nor stops the save.
    Put("other", "precious\n");
    const char* names[] = {"settings", "recently-used", "bookmarks"};
    for (const bool planted : {true, false}) {
        for (const char* name : names) {
            const fs::path temporary = folder / (std::string(name) + ".tmp");
            fs::remove(temporary);
            if (planted)
                fs::create_symlink(folder / "other", temporary);
            else
                Put(temporary.filename().c_str(), "half");
        }
        state.viewMode = planted ? ViewMode::Details : ViewMode::Icons;
        state.recentLocations = {Location(LocationKind::Folder, u"C:\\A\\")};
        state.bookmarkList = {Location(planted ? LocationKind::Server : LocationKind::Folder, u"C:\\B\\")};
        WriteSettingsFiles(state);

        EXPECT_EQ(Get("other"), "precious\n");
        for (const char* name : names)
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / name))) << name;
        EXPECT_EQ(Get("settings"), planted ? "1 800 600 200 0 1 0 0 0 0\r\n" : "0 800 600 200 0 1 0 0 0 0\r\n");
        EXPECT_EQ(Get("recently-used"), "5;C:\\A\\\r\n");
        EXPECT_EQ(Get("bookmarks"), planted ? "4;C:\\B\\\r\n" : "5;C:\\B\\\r\n");
    }
}

TEST_F(SettingsFilesTest, TemporariesOfAKilledSaveGoAtTheNextStart)
{
    // The id of a process that has ended, as a save killed part way leaves it.
    const pid_t ended = test_support::EndedProcessId();
    const auto hex = [](pid_t process) {
        char text[16];
        std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(process));
        return std::string(text);
    };
    Put("other", "precious\n");
    const struct {
        std::string name;
        bool stays;
    } cases[] = {
        {".tw-" + hex(ended) + "-0.part", false},     {".tw-" + hex(ended) + "-1f.part", false},
        {".tw-" + hex(getpid()) + "-0.part", true}, // a save of a running program
        {".tw-" + hex(ended) + ".part", true},      // not a name we give
        {".tw-" + hex(ended) + "-0.part.keep", true}, {".tw-zz-0.part", true},
    };
    for (const auto& c : cases)
        Put(c.name.c_str(), "half");
    // A link under such a name is not ours to remove, nor is what it points to.
    const std::string link = ".tw-" + hex(ended) + "-2.part";
    fs::create_symlink(folder / "other", folder / link);

    ReadSettingsFiles(state);
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(folder / c.name), c.stays) << c.name;
    EXPECT_TRUE(fs::is_symlink(folder / link));
    EXPECT_EQ(Get("other"), "precious\n");
}

TEST_F(SettingsFilesTest, UnwritableProgramFolderKeepsTheFilesInTheUsersConfigFolder)
{
    // A program installed where its user may not write, beside one copied into a folder
    // the user may write; the checks run as a user that file modes bind. The installed
    // one is closed to writing for everyone, its owner too, so that it is closed to
    // whoever runs the checks.
    for (const char* name : {"home", "config", "own"})
        fs::create_directory(folder / name);
    for (const char* name : {"home", "config", "own"})
        fs::permissions(folder / name, fs::perms::all);
    fs::create_directory(folder / "system");
    fs::permissions(folder / "system", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::u16string base = state.programFolder;
    const std::u16string system = base + u"system\\";
    const std::string host = folder.string();

    test_support::RunWithoutRights([&] {
        const struct {
            std::string configHome; // empty: unset
            std::string home;
            std::u16string programFolder;
            std::u16string expected;
        } cases[] = {
            {"", host + "/home", base + u"own\\", base + u"own\\"},
            {host + "/config", host + "/home", system, base + u"config\\tarnwick\\"},
            {"", host + "/home", system, base + u"home\\.config\\tarnwick\\"},
            {"relative/config", host + "/home", system, base + u"home\\.config\\tarnwick\\"},
            {"", host + "/no-such-home", system, system},
        };
        for (const auto& c : cases) {
            if (!c.configHome.empty())
                ::setenv("XDG_CONFIG_HOME", c.configHome.c_str(), 1);
            else
                ::unsetenv("XDG_CONFIG_HOME");
            ::setenv("HOME", c.home.c_str(), 1);
            EXPECT_TRUE(SettingsFolderFor(c.programFolder) == c.expected)
                << std::string(c.expected.begin(), c.expected.end());
        }

        // The settings written there are the ones read at the next start.
        ::setenv("XDG_CONFIG_HOME", (host + "/config").c_str(), 1);
        AppState saved;
        saved.programFolder = SettingsFolderFor(system);
        saved.viewMode = ViewMode::Details;
        saved.bookmarkList = {Location(LocationKind::Folder, u"C:\\B\\")};
        WriteSettingsFiles(saved);
        AppState reread;
        reread.programFolder = SettingsFolderFor(system);
        ReadSettingsFiles(reread);
        EXPECT_EQ(reread.viewMode, ViewMode::Details);
        EXPECT_EQ(reread.bookmarkList.size(), 1u);
    });

    EXPECT_EQ(fs::status(folder / "config" / "tarnwick").permissions(), fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(folder / "config" / "tarnwick" / "settings"));
    EXPECT_TRUE(fs::is_empty(folder / "system"));
}

TEST_F(SettingsFilesTest, SystemProgramFoldersNeverHoldTheFilesNotEvenForRoot)
{
    // Root may write /usr/bin, but files left there would outlive the package; a folder
    // of the user's own keeps them beside the executable. S: is the whole host.
    const test_support::ScopedDriveTable drives("C=" + (root / "c").string() + ";S=/");
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    fs::create_directory(folder / "portable");
    const std::u16string base = state.programFolder;
    const std::u16string config = base + u"config\\tarnwick\\";
    const struct {
        std::u16string programFolder;
        std::u16string expected;
    } cases[] = {
        {u"S:\\usr\\bin\\", config},
        {u"S:\\usr\\local\\bin\\", config},
        {u"S:\\bin\\", config},
        {u"S:\\sbin\\", config},
        {u"S:\\opt\\", config},
        {base + u"portable\\", base + u"portable\\"},
        {base, base},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SettingsFolderFor(c.programFolder) == c.expected)
            << std::string(c.programFolder.begin(), c.programFolder.end());
}

TEST(ProgramFolder, IsThePathUpToItsLastBackslash)
{
    EXPECT_TRUE(ProgramFolderOf(u"C:\\Tools\\Browser\\tarnwick") == u"C:\\Tools\\Browser\\");
    EXPECT_TRUE(ProgramFolderOf(u"C:\\tarnwick") == u"C:\\");
    EXPECT_TRUE(ProgramFolderOf(u"tarnwick").empty());
}

// The program killed while it writes its files at exit, before any call that changes a
// file and at moments during the writing: each file is then the old one or the new one,
// never torn, and no other file under a final name appears.
TEST_F(SettingsFilesTest, KilledWhileWritingEachFileIsOldOrNew)
{
    const char* const names[] = {"settings", "recently-used", "bookmarks"};
    state.recentLocations.emplace_back(LocationKind::Folder, u"C:\\old\\");
    state.bookmarkList.emplace_back(LocationKind::Folder, u"C:\\old bookmark\\");
    WriteSettingsFiles(state);
    std::map<std::string, std::string> oldFiles;
    for (const char* name : names)
        oldFiles[name] = Get(name);

    AppState next;
    next.programFolder = state.programFolder;
    next.windowWidth = 1234;
    next.viewMode = ViewMode::Details;
    for (int i = 0; i < 10; ++i)
        next.recentLocations.emplace_back(LocationKind::Folder,
                                          u"C:\\new\\" + std::u16string(1, static_cast<char16_t>(u'a' + i)) + u"\\");
    for (int i = 0; i < 200; ++i)
        next.bookmarkList.emplace_back(LocationKind::Folder,
                                       u"C:\\bookmarked\\folder number " + std::u16string(i % 26 + 1, u'x'));
    const auto writeNew = [&] { WriteSettingsFiles(next); };

    const test_support::KilledRun whole = test_support::RunAndKill(writeNew, {});
    std::map<std::string, std::string> newFiles;
    for (const char* name : names) {
        newFiles[name] = Get(name);
        ASSERT_NE(newFiles[name], oldFiles[name]) << name;
    }

    const long duration = test_support::RunMicroseconds(writeNew);
    const int wanted = test_support::KillPointsWanted(static_cast<int>(whole.calls));
    for (const test_support::KillPoint& point : test_support::KillPointsOver(whole.calls, duration, wanted)) {
        SCOPED_TRACE("killed at " + point.Describe());
        for (const char* name : names)
            Put(name, oldFiles[name]);
        const test_support::KilledRun run = test_support::RunAndKill(writeNew, point);
        int newOnes = 0;
        int temporaries = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (!oldFiles.count(name)) {
                ++temporaries;
                continue;
            }
            const std::string now = Get(name.c_str());
            EXPECT_TRUE(now == oldFiles[name] || now == newFiles[name]) << name << " is torn";
            newOnes += now == newFiles[name];
        }
        std::string outcome = run.killed ? std::to_string(newOnes) + " of 3 new" : "done";
        if (temporaries > 0)
            outcome += " +" + std::to_string(temporaries) + " temporary";
        test_support::RecordKillOutcome("settings-at-exit", point, outcome);
        for (const auto& entry : fs::directory_iterator(folder))
            if (!oldFiles.count(entry.path().filename().string()))
                fs::remove(entry.path());
    }
}

} // namespace
