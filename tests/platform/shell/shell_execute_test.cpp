/*
 * Tests ShellExecuteW and the association lookup against a desktop of the test's own. LaunchTest
 * points every XDG variable at a per-test scratch folder and installs two applications whose Exec
 * runs recorder scripts. It also writes a mimeapps.list whose first text/plain entry names no
 * installed application. Each launch is checked by waiting for the recorder's output: the working
 * folder first, then one line per argument. Results above 32 mean success; lower values are the
 * SE_ERR codes, as for the Windows call.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/desktop_applications.h"
#include "platform/shell/open_with_dialog.h"
#include "platform/shell/shell_execute.h"
#include "shell_test_support.h"
#include "support/test_app.h"

namespace fs = std::filesystem;

namespace {

// The shared MIME database must stay visible once XDG_DATA_DIRS points at our own
// folder, so that folder links to the system's copy.
fs::path SystemDataDir()
{
    // The function-local static runs the lambda once per process, so the symlink is made only on
    // the first call; a second create_directory_symlink over an existing link would throw.
    static const fs::path dir = [] {
        const fs::path path = ScratchDrive() / "system-data";
        fs::create_directories(path);
        // The first candidate that has a mime.cache is linked; if neither has one, the folder
        // stays empty.
        for (const char* candidate : {"/usr/local/share/mime", "/usr/share/mime"})
            if (fs::exists(fs::path(candidate) / "mime.cache")) {
                fs::create_directory_symlink(candidate, path / "mime");
                break;
            }
        return path;
    }();
    return dir;
}

// A desktop of our own: its applications are scripts that record the folder they were
// started in and their arguments, one per line, then leave a marker.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        // The test's own name gives every test a separate root, so configs and recordings never
        // cross between tests.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        root = ScratchDrive() / name;
        fs::create_directories(root / "out");
        // empty-bin is a PATH folder with no programs, used where a tool must not be found.
        fs::create_directories(root / "empty-bin");
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_DIRS", SystemDataDir().c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root / "system-config").c_str(), 1);
        // With no current desktop set, the lookup does not depend on the session running the
        // tests.
        unsetenv("XDG_CURRENT_DESKTOP");
        // TERMINAL names a recorder, so starting a terminal shows up as its recording.
        setenv("TERMINAL", Recorder("terminal").c_str(), 1);

        // The editor's Exec quotes the program path and takes %f; the file manager's is unquoted
        // and takes %U, so both quoting and both field codes are exercised.
        Application("tw-editor.desktop", "Recording Editor", "\"" + Recorder("editor") + "\" --new %f", "text/plain;");
        Application("tw-files.desktop", "Recording Files", Recorder("files") + " %U", "inode/directory;");
        // missing.desktop comes first, so the lookup must pass over an id with no entry and reach
        // tw-editor.desktop.
        WriteFile(root / "config" / "mimeapps.list",
                  "[Default Applications]\ntext/plain=missing.desktop;tw-editor.desktop;\n"
                  "inode/directory=tw-files.desktop\n");
        // The name holds ';', a space and $(id), which a shell would split or run.
        WriteFile(ScratchDrive() / name / "Docs" / "my notes; $(id).txt", "notes");
        WriteFile(ScratchDrive() / name / "Docs" / "main.c", "int main;");
        WriteFile(ScratchDrive() / name / "Docs" / "README", "Read me first.\n");
        // data.qqzz has an extension and content that no installed application takes, which the
        // failure and chooser tests rely on.
        WriteFile(ScratchDrive() / name / "Docs" / "data.qqzz", std::string("\0\1\2\xff", 4));
        // winRoot is the Windows form of root, using the drive table's C: mapping to the scratch
        // drive.
        winRoot = u"C:\\" + U16(name) + u"\\";
    }

    std::string Recorder(const std::string& name)
    {
        const fs::path script = root / "bin" / name;
        const std::string out = (root / "out" / name).string();
        // The script writes pwd and each argument on its own line, and only then creates the .done
        // marker, so a present marker means the output is complete.
        WriteFile(script, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + out +
                              "'\n: > '" + out + ".done'\n");
        // owner_all makes the script executable; without it no launch could start it.
        fs::permissions(script, fs::perms::owner_all);
        return script.string();
    }

    void Application(const std::string& id, const std::string& name, const std::string& exec, const std::string& types)
    {
        WriteFile(root / "data" / "applications" / id,
                  "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\nMimeType=" + types + "\n");
    }

    // The recorded lines, the working folder first; empty if the program never ran.
    std::vector<std::string> Recording(const std::string& name)
    {
        const fs::path out = root / "out" / name;
        // Polls up to 400 times, 50 ms apart, which is 20 seconds in all. On timeout it returns
        // whatever lines exist, possibly none, so a comparison fails instead of hanging.
        for (int wait = 0; wait < 400 && !fs::exists(out.string() + ".done"); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::vector<std::string> lines;
        std::ifstream file(out);
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    void ForgetRecording(const std::string& name)
    {
        // Removing both the output and its marker lets the same recorder be waited on again.
        fs::remove(root / "out" / name);
        fs::remove(root / "out" / (name + ".done"));
    }

    bool Ran(const std::string& name) const { return fs::exists(root / "out" / (name + ".done")); }

    std::string Host(const std::string& relative) const { return (root / relative).string(); }

    fs::path root;
    std::u16string winRoot;
};

} // namespace

TEST_F(LaunchTest, DocumentOpensWithTheDefaultApplicationOfItsType)
{
    // The name would run a command if it ever passed through a shell.
    const std::u16string folder = winRoot + u"Docs\\";
    // The working folder is passed as the directory argument, and the first recorded line checks
    // that the program started in it.
    const auto result = ShellExecuteW(nullptr, nullptr, (folder + u"my notes; $(id).txt").c_str(), nullptr,
                                      folder.c_str(), SW_SHOWNORMAL);
    EXPECT_GT(result, 32);
    const std::vector<std::string> expected{Host("Docs"), "--new", Host("Docs/my notes; $(id).txt")};
    EXPECT_EQ(Recording("editor"), expected);
}

TEST_F(LaunchTest, TypesWithoutTheirOwnApplicationOpenAsTheirParentType)
{
    // C source is a kind of plain text; a file the name does not type is typed by its
    // content, so README opens as text too.
    const std::u16string folder = winRoot + u"Docs\\";
    for (const char* name : {"main.c", "README"}) {
        ForgetRecording("editor");
        const std::u16string file = folder + U16(name);
        EXPECT_GT(ShellExecuteW(nullptr, nullptr, file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL), 32);
        const std::vector<std::string> recorded = Recording("editor");
        // Three lines: the working folder, --new, then the file.
        ASSERT_EQ(recorded.size(), 3u) << name;
        EXPECT_EQ(recorded[2], Host("Docs/") + name);
    }
}

TEST_F(LaunchTest, FailuresAnswerTheirCodes)
{
    struct Case {
        std::u16string file;
        std::intptr_t result;
    } const cases[] = {
        {winRoot + u"Docs\\data.qqzz", SE_ERR_NOASSOC},
        {winRoot + u"Docs\\gone.txt", SE_ERR_FNF},
        {winRoot + u"NoSuchFolder\\gone.txt", SE_ERR_PNF},
        {u"unknown-program.exe", SE_ERR_FNF},
    };
    // The editor is also the text/plain default, so the check after the loop shows none of the
    // failures launched anything.
    for (const auto& c : cases)
        EXPECT_EQ(ShellExecuteW(nullptr, nullptr, c.file.c_str(), nullptr, nullptr, SW_SHOWNORMAL), c.result);
    EXPECT_FALSE(Ran("editor"));
}

TEST_F(LaunchTest, ProgramNamesStartTheirRoles)
{
    const std::u16string notes = winRoot + u"Docs\\data.qqzz";
    const std::u16string docs = winRoot + u"Docs";
    // notepad.exe with a file parameter reaches the editor, although data.qqzz has no association
    // of its own.
    EXPECT_GT(ShellExecuteW(nullptr, nullptr, u"notepad.exe", notes.c_str(), docs.c_str(), SW_SHOWNORMAL), 32);
    // Upper-case EXPLORER.EXE still starts the file manager, so program names match without regard
    // to case.
    EXPECT_GT(ShellExecuteW(nullptr, nullptr, u"EXPLORER.EXE", docs.c_str(), nullptr, SW_SHOWNORMAL), 32);
    EXPECT_GT(ShellExecuteW(nullptr, nullptr, u"cmd.exe", nullptr, docs.c_str(), SW_SHOWNORMAL), 32);

    const std::vector<std::string> editor{Host("Docs"), "--new", Host("Docs/data.qqzz")};
    EXPECT_EQ(Recording("editor"), editor);
    const std::vector<std::string> files = Recording("files");
    // Two lines, the working folder and then Docs; only the argument is checked, since no
    // directory was passed for this launch.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[1], Host("Docs"));
    const std::vector<std::string> terminal{Host("Docs")};
    EXPECT_EQ(Recording("terminal"), terminal);
}

TEST_F(LaunchTest, DiskUtilityWhenOneIsInstalled)
{
    // getenv returns null when PATH is unset, so an empty string is saved instead.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", Host("empty-bin").c_str(), 1);
    // With only an empty folder on PATH no disk utility is found, which gives SE_ERR_FNF.
    EXPECT_EQ(ShellExecuteW(nullptr, nullptr, u"diskmgmt.msc", nullptr, nullptr, SW_SHOWMAXIMIZED), SE_ERR_FNF);
    // Recorder writes gnome-disks into root/bin, which becomes the whole PATH for the next call.
    Recorder("gnome-disks");
    setenv("PATH", Host("bin").c_str(), 1);
    const auto result = ShellExecuteW(nullptr, nullptr, u"diskmgmt.msc", nullptr, nullptr, SW_SHOWMAXIMIZED);
    // PATH is restored straight after the call, before any check.
    setenv("PATH", path.c_str(), 1);
    EXPECT_GT(result, 32);
    // A single line, the working folder: the program got no arguments.
    EXPECT_EQ(Recording("gnome-disks").size(), 1u);
}

TEST_F(LaunchTest, ChooserOpensTheFileWithThePickedApplication)
{
    // No application takes this type, so the chooser offers every one that opens files.
    QTimer picker;
    // ShellExecuteW blocks inside the dialog's modal loop, so this timer fires every 10 ms until
    // the chooser is the active modal widget. The first tick that finds it stops the timer,
    // selects the editor's row and accepts.
    QObject::connect(&picker, &QTimer::timeout, [&picker] {
        auto* dialog = qobject_cast<COpenWithDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        picker.stop();
        const auto& offered = dialog->Applications();
        for (int row = 0; row < offered.size(); ++row)
            if (offered[row].id == u"tw-editor.desktop")
                dialog->ApplicationList()->setCurrentRow(row);
        dialog->accept();
    });
    picker.start(10);
    const std::u16string docs = winRoot + u"Docs\\";
    // The rundll32 command line shell32.dll,OpenAs_RunDLL followed by a path asks for the "open
    // with" chooser for that file.
    const std::u16string parameters = u"shell32.dll,OpenAs_RunDLL " + docs + u"data.qqzz";
    EXPECT_GT(ShellExecuteW(nullptr, nullptr, u"rundll32.exe", parameters.c_str(), docs.c_str(), SW_SHOWNORMAL), 32);
    const std::vector<std::string> expected{Host("Docs"), "--new", Host("Docs/data.qqzz")};
    EXPECT_EQ(Recording("editor"), expected);
}

TEST_F(LaunchTest, NameInsideAShellCommandOfTheEntryStaysAName)
{
    // The entry hands its file code to a shell inside a quoted script; the name holds a
    // command substitution that must never run, while the script still does its job.
    Application("tw-count.desktop", "Byte Counter", "sh -c \"wc -c %f > log\"", "text/plain;");
    // Overwriting the fixture's list sends text/plain only to the counter.
    WriteFile(root / "config" / "mimeapps.list", "[Default Applications]\ntext/plain=tw-count.desktop\n");
    const std::string name = "notes$(touch PWNED).txt";
    WriteFile(root / "Docs" / name, "twelve bytes");

    const std::u16string folder = winRoot + u"Docs\\";
    EXPECT_GT(ShellExecuteW(nullptr, nullptr, (folder + U16(name)).c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL),
              32);
    // wc -c prints the byte count and then the name as given: 12 for "twelve bytes", followed by
    // the host path with its $(...) intact. This shows the name reached the script as one literal
    // word.
    const std::string expected = "12 " + Host("Docs/" + name) + "\n";
    std::string log;
    // The log is re-read every 50 ms until it matches, for at most 20 seconds.
    for (int wait = 0; wait < 400 && log != expected; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream file(root / "Docs" / "log");
        log.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(log, expected);
    // A PWNED file anywhere under root would mean the substitution had run.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        EXPECT_NE(entry.path().filename(), "PWNED") << entry.path();
}

TEST_F(LaunchTest, AssociationsNameApplicationsOnlyInsideTheApplicationFolders)
{
    // A desktop file id is a path below an applications folder with '-' for '/'; an id
    // that climbs out of the folder names no application, whatever lies there.
    WriteFile(root / "data" / "elsewhere.desktop", "[Desktop Entry]\nType=Application\nName=Elsewhere\nExec=" +
                                                       Recorder("elsewhere") + " %f\nMimeType=text/plain;\n");
    // "..-elsewhere.desktop" covers the '-' for '/' rule, since read that way it climbs just as
    // the first id does.
    for (const char* id : {"../elsewhere.desktop", "sub/../../elsewhere.desktop", "..-elsewhere.desktop"}) {
        SCOPED_TRACE(id);
        WriteFile(root / "config" / "mimeapps.list", std::string("[Default Applications]\ntext/plain=") + id + "\n");
        const std::optional<DesktopEntry> chosen = DefaultApplicationFor("text/plain");
        ASSERT_TRUE(chosen.has_value());
        // With the only listed id refused, the lookup still yields the editor, the installed
        // application whose MimeType lists text/plain.
        EXPECT_EQ(chosen->name.toStdString(), "Recording Editor");
    }
}
