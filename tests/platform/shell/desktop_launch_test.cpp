/*
 * Exercises launching documents, terminals, the text editor and the disk utility on the
 * RecordingDesktop fixture, which supplies a temporary host tree under `root`, its Windows form
 * `winRoot`, and `Host(...)` for host paths below it. `Recorder(name)` makes a program whose runs
 * can be read back through `Recording(name)` and `Ran(name)`, and `Application(...)` writes a
 * desktop entry for it. Each test first builds the entries, association files and environment it
 * needs, then launches through the functions under test and compares what the recorders saw.
 * Failures are checked both as a `LaunchFailure` value and as the text `LaunchFailureText` gives
 * the user.
 */
#include "platform/shell/desktop_launch.h"

#include <gtest/gtest.h>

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
#include "recording_desktop.h"

namespace fs = std::filesystem;

namespace {

// PATH for the life of the object.
class ScopedPath {
public:
    // The old PATH is read before `setenv` replaces it; if PATH was unset, `before_` is empty and
    // the destructor sets PATH to the empty string rather than unsetting it.
    explicit ScopedPath(const std::string& path) : before_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        setenv("PATH", path.c_str(), 1);
    }
    ~ScopedPath() { setenv("PATH", before_.c_str(), 1); }

private:
    std::string before_;
};

using LaunchTest = recording_desktop::RecordingDesktop;

} // namespace

// The name holds `;` and `$(id)`, so a launch that went through a shell would split it or run
// `id`; the expected recording has the whole host path as one element.
TEST_F(LaunchTest, DocumentOpensWithTheDefaultApplicationOfItsType)
{
    // The name would run a command if it ever passed through a shell.
    const std::u16string folder = winRoot + u"Docs\\";
    // The document and its folder are both given in Windows form; the launch is expected to turn
    // them into host paths.
    const LaunchResult result = OpenDocument(folder + u"my notes; $(id).txt", folder);
    // On failure the user-facing reason is printed, so a broken fixture shows up as a readable
    // cause.
    EXPECT_TRUE(result.Started()) << LaunchFailureText(result).toStdString();
    const std::vector<std::string> expected{Host("Docs"), "--new", Host("Docs/my notes; $(id).txt")};
    EXPECT_EQ(Recording("editor"), expected);
}

TEST_F(LaunchTest, TypesWithoutTheirOwnApplicationOpenAsTheirParentType)
{
    // C source is a kind of plain text; a file the name does not type is typed by its
    // content, so README opens as text too.
    const std::u16string folder = winRoot + u"Docs\\";
    for (const char* name : {"main.c", "README"}) {
        // Cleared on each pass, so the size and path checks below see only this name's launch and
        // not the previous one.
        ForgetRecording("editor");
        EXPECT_TRUE(OpenDocument(folder + U16(name), folder).Started()) << name;
        const std::vector<std::string> recorded = Recording("editor");
        // Three elements, as in the previous test: the folder, `--new` and the document, so both
        // names reached the same editor entry.
        ASSERT_EQ(recorded.size(), 3u) << name;
        EXPECT_EQ(recorded[2], Host("Docs/") + name);
    }
}

TEST_F(LaunchTest, EveryLaunchThatCannotHappenSaysWhy)
{
    // A text handler that runs in a terminal, and a viewer whose program cannot start
    // (its interpreter is missing).
    fs::create_directories(root / "bin");
    // The file starts with an interpreter line pointing nowhere, so it exists and is executable
    // but cannot be started.
    WriteHostFile(root / "bin" / "broken-viewer", "#!/no/such/interpreter\n");
    // owner_all gives the owner execute rights; without them the failure would be of another kind
    // than CannotStart.
    fs::permissions(root / "bin" / "broken-viewer", fs::perms::owner_all);
    Application("tw-broken.desktop", "Broken Viewer", Host("bin/broken-viewer") + " %f", "text/csv;");
    // Terminal=true makes this the handler for text/x-log that can only run inside a terminal
    // emulator.
    WriteHostFile(root / "data" / "applications" / "tw-vi.desktop",
                  "[Desktop Entry]\nType=Application\nName=Terminal Editor\nTerminal=true\nExec=" + Recorder("vi") +
                      " %f\nMimeType=text/x-log;\n");
    WriteHostFile(root / "Docs" / "app.log", "log");
    WriteHostFile(root / "Docs" / "table.csv", "a,b");
    // With TERMINAL unset and PATH pointing at an empty folder, no terminal emulator and no disk
    // utility can be found.
    unsetenv("TERMINAL");
    const ScopedPath noTerminal(Host("empty-bin"));

    const std::u16string docs = winRoot + u"Docs\\";
    // Every launch runs while the array is built, so all of them see the environment set up above.
    const struct {
        const char* what;
        LaunchResult result;
        LaunchFailure failure;
        const char* text;
    } cases[] = {
        {"no handler", OpenDocument(docs + u"data.qqzz", docs), LaunchFailure::NoHandler,
         "No installed program opens this kind of item."},
        {"gone", OpenDocument(docs + u"gone.txt", docs), LaunchFailure::NotFound, "The item could not be found."},
        {"handler needs a terminal", OpenDocument(docs + u"app.log", docs), LaunchFailure::HandlerNeedsTerminal,
         "Terminal Editor runs in a terminal, and no terminal emulator is installed."},
        {"no terminal", OpenTerminalIn(docs), LaunchFailure::NoTerminal, "No terminal emulator is installed."},
        {"terminal on a share", OpenTerminalIn(u"\\\\server\\share\\"), LaunchFailure::NoLocalFolder,
         "A terminal can only start in a folder on this computer."},
        {"no disk utility", StartDiskUtility(), LaunchFailure::NoDiskUtility, "No disk utility is installed."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.failure, c.failure) << c.what;
        EXPECT_EQ(LaunchFailureText(c.result).toStdString(), c.text) << c.what;
    }
    // The csv type's only handler is the broken viewer, so the launch fails at start; the text
    // ends with a system reason, so only its prefix is checked.
    const LaunchResult broken = OpenDocument(docs + u"table.csv", docs);
    EXPECT_EQ(broken.failure, LaunchFailure::CannotStart);
    EXPECT_TRUE(LaunchFailureText(broken).startsWith(QStringLiteral("Broken Viewer could not be started: ")))
        << LaunchFailureText(broken).toStdString();
    // The terminal-only editor must not have run even though the log type had it as its handler.
    EXPECT_FALSE(Ran("vi"));
}

TEST_F(LaunchTest, IntentsStartTheirProgramsAndMenusNameThem)
{
    // An entry with no MIME types, so it is found only as a terminal and never as a document
    // handler.
    Application("tw-terminal.desktop", "Recording Terminal", Recorder("terminal"), "");
    const std::u16string notes = winRoot + u"Docs\\data.qqzz";
    const std::u16string docs = winRoot + u"Docs";
    // The file's type has no handler (see the "no handler" case above), yet the text editor opens
    // it regardless of type.
    EXPECT_TRUE(OpenInTextEditor(notes, docs).Started());
    EXPECT_TRUE(OpenTerminalIn(docs).Started());

    const std::vector<std::string> editor{Host("Docs"), "--new", Host("Docs/data.qqzz")};
    EXPECT_EQ(Recording("editor"), editor);
    // The terminal is given only the folder to start in, and no document.
    const std::vector<std::string> terminal{Host("Docs")};
    EXPECT_EQ(Recording("terminal"), terminal);

    EXPECT_EQ(TextEditorName(), QStringLiteral("Recording Editor"));
    EXPECT_EQ(TerminalName(), QStringLiteral("Recording Terminal"));
    // A terminal without an entry of its own goes by its file name.
    setenv("TERMINAL", Recorder("my-term").c_str(), 1);
    EXPECT_EQ(TerminalName(), QStringLiteral("my-term"));
}

TEST_F(LaunchTest, DiskUtilityWhenOneIsInstalled)
{
    {
        // Scoped so PATH is restored before the utility is installed below.
        const ScopedPath none(Host("empty-bin"));
        EXPECT_FALSE(DiskUtilityInstalled());
    }
    // Called for its side effect: it puts a recording `gnome-disks` into the fixture's bin folder.
    Recorder("gnome-disks");
    const ScopedPath withUtility(Host("bin"));
    EXPECT_TRUE(DiskUtilityInstalled());
    EXPECT_TRUE(StartDiskUtility().Started());
    // One recorded element: the utility was started once.
    EXPECT_EQ(Recording("gnome-disks").size(), 1u);
}

TEST_F(LaunchTest, NameInsideAShellCommandOfTheEntryStaysAName)
{
    // The entry hands its file code to a shell inside a quoted script; the name holds a
    // command substitution that must never run, while the script still does its job.
    Application("tw-count.desktop", "Byte Counter", "sh -c \"wc -c %f > log\"", "text/plain;");
    // Makes the byte-counting entry the default for text/plain, ahead of the fixture's editor.
    WriteHostFile(root / "config" / "mimeapps.list", "[Default Applications]\ntext/plain=tw-count.desktop\n");
    const std::string name = "notes$(touch PWNED).txt";
    // "twelve bytes" is 12 bytes long, which is the count `wc -c` must write to the log.
    WriteHostFile(root / "Docs" / name, "twelve bytes");

    const std::u16string folder = winRoot + u"Docs\\";
    EXPECT_TRUE(OpenDocument(folder + U16(name), folder).Started());
    const std::string expected = "12 " + Host("Docs/" + name) + "\n";
    std::string log;
    // The shell runs apart from this test, so the log is polled: up to 400 times 50 ms, that is 20
    // seconds, or until it holds the expected line.
    for (int wait = 0; wait < 400 && log != expected; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream file(root / "Docs" / "log");
        log.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(log, expected);
    // Had the substitution in the name run, `touch` would have made PWNED somewhere under the
    // working folder.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        EXPECT_NE(entry.path().filename(), "PWNED") << entry.path();
}

TEST_F(LaunchTest, AssociationsNameApplicationsOnlyInsideTheApplicationFolders)
{
    // A desktop file id is a path below an applications folder with '-' for '/'; an id
    // that climbs out of the folder names no application, whatever lies there.
    WriteHostFile(root / "data" / "elsewhere.desktop", "[Desktop Entry]\nType=Application\nName=Elsewhere\nExec=" +
                                                           Recorder("elsewhere") + " %f\nMimeType=text/plain;\n");
    // The first two ids climb out with "..", and the third spells the same climb with '-' standing
    // for '/'.
    for (const char* id : {"../elsewhere.desktop", "sub/../../elsewhere.desktop", "..-elsewhere.desktop"}) {
        SCOPED_TRACE(id);
        WriteHostFile(root / "config" / "mimeapps.list",
                      std::string("[Default Applications]\ntext/plain=") + id + "\n");
        // Every bad id is ignored, so the choice falls back to the fixture's own text/plain
        // handler, "Recording Editor".
        const std::optional<DesktopEntry> chosen = DefaultApplicationFor("text/plain");
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->name.toStdString(), "Recording Editor");
    }
}
