// The command line of a start, and the one a later start hands over: which browser
// windows and search dialogs it opens.
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>

#include "app/dummy_wnd.h"
#include "app/frame/frame_fixture.h"
#include "app/run_command_line.h"
#include "app/start_arguments.h"
#include "platform/kernel/host_path.h"
#include "platform/ui/window_count.h"
#include "platform/ui/window_messages.h"
#include "search/search_dlg.h"
#include "support/test_app.h"

namespace frame_test {
namespace {

// What a command line left open: the places of its browser windows, in the order they
// opened, and the search texts of its search dialogs.
struct Opened {
    std::vector<std::u16string> places;
    std::vector<std::u16string> searches;
};

class CommandLineTest : public FrameFixture {
protected:
    static void SetUpTestSuite()
    {
        FrameFixture::SetUpTestSuite();
        fs::create_directories(root / "d" / "Work");
        fs::create_directories(root / "d" / "My Work");
        std::ofstream(root / "d" / "My Work" / "plans.txt") << "plans";
        std::ofstream(root / "d" / "Work" / "notes.txt") << "notes";
    }

    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<CFileManager*>(widget) || qobject_cast<CSearchDlg*>(widget))
                widget->close();
        FrameFixture::TearDown();
    }

    // Waits until every browser window has shown its place, and collects what is open.
    static Opened Collect()
    {
        Opened opened;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* frame = qobject_cast<CFileManager*>(widget); frame && frame->isVisible()) {
                EXPECT_TRUE(PumpUntil([frame] { return !frame->fileBrowser->loading; }));
                opened.places.push_back(frame->fileBrowser->kind == LocationKind::Computer ? u"Computer"
                                                                                           : frame->fileBrowser->path);
            } else if (auto* dialog = qobject_cast<CSearchDlg*>(widget); dialog && dialog->isVisible()) {
                opened.searches.push_back(dialog->searchForEdit->text().toStdU16String());
            }
        }
        std::sort(opened.places.begin(), opened.places.end());
        return opened;
    }
};

TEST_F(CommandLineTest, EachArgumentOpensAPlaceOrTheSearchDialogOrNothing)
{
    const struct {
        const char16_t* line;
        bool opened;
        std::vector<std::u16string> places;
        std::vector<std::u16string> searches;
    } cases[] = {
        {u"\"/opt/tarnwick\"", false, {}, {}},
        {u"\"/opt/tarnwick\" C:\\ D:\\Work", true, {u"C:\\", u"D:\\Work\\"}, {}},
        {u"\"/opt/tarnwick\" \"D:\\My Work\\\\\"", true, {u"D:\\My Work\\"}, {}},
        {u"\"/opt/tarnwick\" -sreport", true, {}, {u"report"}},
        {u"\"/opt/tarnwick\" \"/sweekly report\" -s", true, {}, {u"", u"weekly report"}},
        {u"\"/opt/tarnwick\" -x", false, {}, {}},
        {u"\"/opt/tarnwick\" -S", false, {}, {}},
        {u"\"/opt/tarnwick\" /?", false, {}, {}},
        {u"\"/opt/tarnwick\" - / -Sreport", false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.line).toStdString());
        EXPECT_EQ(RunCommandLine(c.line), c.opened);
        Opened opened = Collect();
        std::sort(opened.searches.begin(), opened.searches.end());
        EXPECT_EQ(opened.places, c.places);
        EXPECT_EQ(opened.searches, c.searches);
        TearDown();
    }
}

TEST_F(CommandLineTest, AFolderHandedOverByTheDesktopAsAFileUrlOpens)
{
    // The desktop starts its folder handler with URLs; the temporary drives' folders have
    // no character that needs escaping.
    const std::u16string d = Utf8ToUtf16((root / "d").string());
    const std::u16string line = u"\"/opt/tarnwick\" file://" + d + u"/My%20Work file://localhost" + d + u"/Work";
    EXPECT_TRUE(RunCommandLine(line));
    const Opened opened = Collect();
    EXPECT_EQ(opened.places, (std::vector<std::u16string>{u"D:\\My Work\\", u"D:\\Work\\"}));
    EXPECT_TRUE(opened.searches.empty());
}

// What a start makes of its arguments in its own working folder, before it may hand
// them to a running program that has another.
TEST_F(CommandLineTest, PlacesAreReadWhereTheProgramWasStarted)
{
    const std::string d = (root / "d").string();
    const std::u16string d16 = Utf8ToUtf16(d);
    const std::string homeBefore = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", (root / "d" / "Work").c_str(), 1);
    const struct {
        std::u16string arguments;
        std::u16string resolved;
    } cases[] = {
        {u"/", u"/"}, // outside every drive: stays, and the runner ignores it as a switch
        {d16 + u"/Work", u"D:\\Work"},
        {u"\"" + d16 + u"/My Work\"", u"\"D:\\My Work\""},
        {u".", u"D:\\Work"},
        {u"..", u"D:\\"},
        {u"notes.txt ../Work/notes.txt", u"D:\\Work\\notes.txt D:\\Work\\notes.txt"},
        {u"report", u"D:\\Work\\report"},
        {u"~ ~/notes.txt", u"D:\\Work D:\\Work\\notes.txt"},
        {u"file://" + d16 + u"/Work/notes.txt", u"D:\\Work\\notes.txt"},
        {u"smb://server/share/dir", u"\\\\server\\share\\dir"},
        // Switches, the program's own forms and place names stay as they are.
        {u"-sreport -s /sreport /s /x /? -x", u"-sreport -s /sreport /s /x /? -x"},
        {u"-s report", u"-s D:\\Work\\report"},
        {u"C:\\ D:\\Work \\\\server\\share Computer network", u"C:\\ D:\\Work \\\\server\\share Computer network"},
    };
    for (const auto& c : cases) {
        const std::u16string line = u"\"/opt/tarnwick\" " + c.arguments;
        EXPECT_EQ(QString::fromStdU16String(ResolveStartCommandLine(line, d + "/Work")),
                  QString::fromStdU16String(u"\"/opt/tarnwick\" " + c.resolved));
    }

    // A path that starts like the search switch is a place when it names one.
    const test_support::ScopedDriveTable whole("C=/");
    EXPECT_EQ(ResolveStartCommandLine(u"\"p\" /sys /sreport", "/"), u"\"p\" C:\\sys /sreport");
    ::setenv("HOME", homeBefore.c_str(), 1);
}

TEST_F(CommandLineTest, AFileOpensItsFolderWithTheFileSelected)
{
    const std::u16string d = Utf8ToUtf16((root / "d").string());
    for (const std::u16string& argument :
         {std::u16string(u"D:\\Work\\notes.txt"), u"file://" + d + u"/Work/notes.txt"}) {
        SCOPED_TRACE(QString::fromStdU16String(argument).toStdString());
        ASSERT_TRUE(RunCommandLine(u"\"/opt/tarnwick\" " + argument));
        EXPECT_EQ(Collect().places, std::vector<std::u16string>{u"D:\\Work\\"});
        CFileBrowser* browser = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* frame = qobject_cast<CFileManager*>(widget); frame && frame->isVisible())
                browser = frame->fileBrowser;
        ASSERT_NE(browser, nullptr);
        const std::vector<int> rows = browser->SelectedRows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::u16string((*browser->fileList)[rows.front()].name), u"notes.txt");
        TearDown();
    }
}

// Both answer from any shell: no display, no running program needed.
TEST(InformationSwitches, HelpAndVersionAnswerWithoutADisplay)
{
    const struct {
        const char* argument;
        const char* expected;
    } cases[] = {
        {"--help", "Usage: tarnwick"},
        {"--version", "Tarnwick "},
    };
    for (const auto& c : cases) {
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
                                                "XDG_RUNTIME_DIR=/nonexistent timeout 20 ") +
                                    TARNWICK_EXECUTABLE + " " + c.argument;
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, got);
        EXPECT_EQ(::pclose(pipe), 0) << c.argument << ": " << output;
        EXPECT_TRUE(output.starts_with(c.expected)) << c.argument << ": " << output;
    }
}

TEST_F(CommandLineTest, TheSearchSwitchNeverTakesTheNextArgument)
{
    // "report" is then a place, relative to the current folder, where it does not exist:
    // its window reports the failure and closes again.
    const fs::path previous = fs::current_path();
    fs::current_path(root / "c");
    bool reported = false;
    test_support::WhenModal<QMessageBox>([&reported](QMessageBox* box) {
        reported = true;
        box->button(QMessageBox::Ok)->click();
    });

    EXPECT_TRUE(RunCommandLine(u"\"/opt/tarnwick\" -s report"));
    EXPECT_TRUE(PumpUntil([&] { return reported && Collect().places.empty(); }));
    EXPECT_EQ(Collect().searches, std::vector<std::u16string>{u""});
    fs::current_path(previous);
}

TEST_F(CommandLineTest, AHandedOverCommandLineRunsHereAndNothingMeansComputer)
{
    CDummyWnd dummy;
    const auto handOver = [&dummy](std::u16string_view payload, DWORD bytes) {
        const COPYDATASTRUCT data{0, bytes, payload.data()};
        return SendMessageW(dummy.GetSafeHwnd(), WM_COPYDATA, 0, PointerParam(&data));
    };
    const struct {
        const char* what;
        std::u16string_view payload;
        DWORD bytes;
        std::vector<std::u16string> places;
    } cases[] = {
        {"two places", std::u16string_view(u"\"p\" C:\\ D:\\Work\0", 16), 32, {u"C:\\", u"D:\\Work\\"}},
        {"no arguments", std::u16string_view(u"\"p\"\0", 4), 8, {u"Computer"}},
        {"only an ignored switch", std::u16string_view(u"\"p\" -x\0", 7), 14, {u"Computer"}},
        // The sender's count bounds the text even without a zero inside it.
        {"cut by its byte count", std::u16string_view(u"\"p\" D:\\WorkX"), 22, {u"D:\\Work\\"}},
        {"cut by a zero inside it", std::u16string_view(u"\"p\" C:\\\0D:\\Work\0", 16), 32, {u"C:\\"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(handOver(c.payload, c.bytes), TRUE);
        EXPECT_EQ(Collect().places, c.places);
        TearDown();
    }
}

TEST_F(CommandLineTest, TheHiddenWindowIsNotCountedAsOpen)
{
    const int before = openWindowCount;
    {
        CDummyWnd dummy;
        EXPECT_EQ(openWindowCount, before);
    }
    EXPECT_EQ(openWindowCount, before);
}

} // namespace
} // namespace frame_test
