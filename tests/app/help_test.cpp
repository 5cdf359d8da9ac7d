// The help file beside the executable and the help window: each help context reaches
// its page, links stay inside the file, and a file that cannot be read, or is damaged so
// that its decoder would crash, gives one message while the program lives on.
#include <QAbstractButton>
#include <QAction>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/frame/frame_fixture.h"
#include "app/frame/frame_services.h"
#include "app/help_window.h"
#include "dialogs/bookmarks_dlg.h"
#include "dialogs/network/network_drive_dlgs.h"
#include "dialogs/settings_dlg.h"
#include "model/path_list_ref.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/help_file.h"
#include "platform/ui/help_topic.h"
#include "platform/ui/installed_data.h"
#include "properties/file_properties_dlg.h"
#include "properties/show_properties.h"
#include "resources/resource_ids.h"
#include "search/search_dlg.h"
#include "support/forked_check.h"
#include "support/test_app.h"

namespace frame_test {
namespace {

// The built help file's path comes from the TARNWICK_HELP_FILE compile definition.
const std::string kBuiltHelpFile = TARNWICK_HELP_FILE;

class HelpTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Both places the program looks in are derived from the running executable: beside it, and
        // share/tarnwick of its prefix.
        const fs::path executable = ExecutableHostPath();
        besideUs = HelpFilePathFor(executable.string());
        installedHelp = executable.parent_path().parent_path() / "share" / "tarnwick" / fs::path(besideUs).filename();
        // Both are removed, so each test starts with no help file and puts down only the one it
        // needs.
        fs::remove(besideUs);
        fs::remove(installedHelp);
    }
    void TearDown() override
    {
        // CHelpWindow keeps a single current window; deleting it lets the next test start without
        // one.
        delete CHelpWindow::Current();
        fs::remove(besideUs);
        fs::remove(installedHelp);
        FrameFixture::TearDown();
    }

    // copy_file fails if the target already exists; SetUp has removed it.
    void PutHelpFileBesideUs() const { fs::copy_file(kBuiltHelpFile, besideUs); }

    static std::string PageOnShow() { return CHelpWindow::Current()->pageView->Page(); }

    std::string besideUs;
    // Where an installed program keeps it: share/tarnwick of the prefix.
    fs::path installedHelp;
};

// The extension is replaced with .CHM, or added if there is none; a dot in a directory is not an
// extension, and a name with only a leading dot gives "/opt/tools/.CHM".
TEST(HelpFilePath, TheExecutablesPathWithTheExtensionReplaced)
{
    const struct {
        const char* executable;
        const char* help;
    } cases[] = {
        {"/opt/tools/tarnwick", "/opt/tools/tarnwick.CHM"},
        {"/opt/tools/tarnwick.bin", "/opt/tools/tarnwick.CHM"},
        {"/opt/tools.d/tarnwick", "/opt/tools.d/tarnwick.CHM"},
        {"/opt/tools/.tarnwick", "/opt/tools/.CHM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpFilePathFor(c.executable), c.help) << c.executable;
}

TEST(ProgramData, BesideTheExecutableFirstThenInShareOfItsPrefix)
{
    // The process id keeps parallel runs from sharing a folder.
    const fs::path prefix = fs::temp_directory_path() / ("tw-prefix-" + std::to_string(getpid()));
    const fs::path bin = prefix / "bin";
    const fs::path share = prefix / "share" / "tarnwick";
    fs::create_directories(bin);
    fs::create_directories(share);
    // both.CHM exists in both places and the copy beside the executable wins; missing.CHM exists
    // in neither and falls back to the path beside it.
    std::ofstream(bin / "both.CHM");
    std::ofstream(share / "both.CHM");
    std::ofstream(share / "installed.CHM");
    // A directory is found in share just as a file is.
    fs::create_directories(share / "translations");
    const std::string executable = (bin / "tarnwick").string();

    const struct {
        const char* name;
        fs::path found;
    } cases[] = {
        {"both.CHM", bin / "both.CHM"},
        {"installed.CHM", share / "installed.CHM"},
        {"translations", share / "translations"},
        {"missing.CHM", bin / "missing.CHM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramDataPathFor(executable, c.name), c.found.string()) << c.name;
    fs::remove_all(prefix);
}

// Relative links resolve against the page's folder, and query, fragment and a chm-style prefix are
// dropped; links that climb above the root or leave the file give "".
TEST(HelpLinks, ResolveInsideTheFileOnly)
{
    const struct {
        const char* from;
        const char* link;
        const char* page;
    } cases[] = {
        {"/guide/browsing.html", "keys.html", "/guide/keys.html"},
        {"/guide/browsing.html", "../index.html", "/index.html"},
        {"/guide/browsing.html", "./a/../keys.html#table", "/guide/keys.html"},
        {"/guide/browsing.html", "..\\search.html", "/search.html"},
        {"/guide/browsing.html", "/keys.html?x=1", "/keys.html"},
        {"/guide/browsing.html", "#views", "/guide/browsing.html"},
        {"/guide/browsing.html", "ms-its:other.chm::/keys.html", "/keys.html"},
        {"/guide/browsing.html", "../../../etc/passwd", ""},
        {"/index.html", "/../etc/passwd", ""},
        {"/index.html", "file:///etc/passwd", ""},
        {"/index.html", "https://example.org/", ""},
        {"/index.html", "javascript:alert(1)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveHelpLink(c.from, c.link), c.page) << c.from << " + " << c.link;
}

TEST(HelpContents, NestedEntriesAndBrokenMarkup)
{
    // Mixed-case tags, unquoted and single-quoted attributes, and an entity in a name; the nested
    // list raises the depth, an entry without a Name is dropped, and so is the entry cut off at
    // the end.
    const std::vector<HelpContentsEntry> entries = ParseHelpContents(
        "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Start &amp; more\">"
        "<param name=\"Local\" value=\"index.html\"></OBJECT>"
        "<ul><li><object type='text/sitemap'><param name=Name value=Keys><param name='Local' value='a/keys.html'>"
        "</object></ul>"
        "<li><object><param name=\"Name\" value=\"A heading\"></object>"
        "<li><object><param value=\"no name\"></object>"
        "</ul><li><object><param name=\"Name\" value=\"Cut off");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Start & more");
    // Local pages gain a leading slash.
    EXPECT_EQ(entries[0].page, "/index.html");
    EXPECT_EQ(entries[0].depth, 0);
    EXPECT_EQ(entries[1].name, "Keys");
    EXPECT_EQ(entries[1].page, "/a/keys.html");
    EXPECT_EQ(entries[1].depth, 1);
    EXPECT_EQ(entries[2].name, "A heading");
    EXPECT_EQ(entries[2].page, "");
}

TEST(HelpFile, TheBuiltFileMapsItsTopicsAndListsItsPages)
{
    const std::unique_ptr<HelpFile> help = HelpFile::Open(kBuiltHelpFile);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Title(), "Tarnwick Help");
    EXPECT_EQ(help->DefaultPage(), "/index.html");
    EXPECT_EQ(help->PageOf(1), "/browsing.html");
    EXPECT_EQ(help->PageOf(2), "/search.html");
    // The context the search dialog asks for through its Help button maps to its own page, as
    // checked later through the dialog itself.
    EXPECT_EQ(help->PageOf(0x20000 + IDD_SEARCH), "/search_dialog.html");
    // A topic with no mapping gives "".
    EXPECT_EQ(help->PageOf(3), "");

    // A missing contents file reads as "", which parses to no entries and fails the size check.
    const std::vector<HelpContentsEntry> contents = ParseHelpContents(help->Read(help->ContentsFile()).value_or(""));
    ASSERT_GE(contents.size(), 7u);
    for (const HelpContentsEntry& entry : contents) {
        const std::optional<std::string> page = help->Read(entry.page);
        ASSERT_TRUE(page) << entry.page;
        // Every listed page can be read and carries its entry's name as its heading.
        EXPECT_NE(page->find("<h1>" + entry.name + "</h1>"), std::string::npos) << entry.page;
    }
}

TEST(HelpFile, WhatIsNotAReadableHelpFileIsNotOpened)
{
    const fs::path folder = fs::temp_directory_path() / ("tw-help-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "garbage.CHM") << "ITSF but not really a help file";
    fs::copy_file(kBuiltHelpFile, folder / "locked.CHM");
    // No permissions at all; checked below only when not running as root, since root reads it
    // anyway.
    fs::permissions(folder / "locked.CHM", fs::perms::none);
    // A FIFO: opening it for reading would block until a writer came, so Open must refuse it
    // without waiting.
    ASSERT_EQ(mkfifo((folder / "pipe.CHM").c_str(), 0600), 0);

    EXPECT_EQ(HelpFile::Open((folder / "missing.CHM").string()), nullptr);
    EXPECT_EQ(HelpFile::Open((folder / "garbage.CHM").string()), nullptr);
    EXPECT_EQ(HelpFile::Open((folder / "pipe.CHM").string()), nullptr) << "and does not wait for a writer";
    // A directory is not a help file either.
    EXPECT_EQ(HelpFile::Open(folder.string()), nullptr);
    if (geteuid() != 0) {
        EXPECT_EQ(HelpFile::Open((folder / "locked.CHM").string()), nullptr);
    }
    fs::remove_all(folder);
}

// The built help file with `bytes` written at `offset` from the start of its LZX control
// data (the "LZXC" signature), where the decoder takes its version and window size.
std::string DamagedCopy(const fs::path& to, std::size_t offset, const std::string& bytes)
{
    std::ifstream in(kBuiltHelpFile, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first occurrence of the signature marks where the replaced bytes are counted from.
    const std::size_t control = file.find("LZXC");
    EXPECT_NE(control, std::string::npos);
    // The bytes overwrite in place, so the file keeps its size and only the control data changes.
    file.replace(control + offset, bytes.size(), bytes);
    std::ofstream(to, std::ios::binary) << file;
    return to.string();
}

TEST(HelpFile, ADamagedFileIsRefusedWithoutHarmToTheProgram)
{
    const fs::path folder = fs::temp_directory_path() / ("tw-damaged-help-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const struct {
        const char* what;
        std::size_t offset;
        std::string bytes;
    } cases[] = {
        {"a window size of 0", 12, std::string(4, '\0')},
        {"another version", 4, std::string("\x01", 1)},
    };
    for (const auto& c : cases) {
        const std::string path = DamagedCopy(folder / "damaged.CHM", c.offset, c.bytes);
        // In a child of its own, so that a crash fails this case rather than the run.
        EXPECT_TRUE(test_support::RunInChild([&] { EXPECT_EQ(HelpFile::Open(path), nullptr) << c.what; })) << c.what;
    }
    fs::remove_all(folder);
}

TEST_F(HelpTest, EachTopicOpensItsPageInTheOneHelpWindow)
{
    PutHelpFileBesideUs();
    // Topic 1 opens the browsing page and creates the help window.
    OpenHelp(nullptr, 1);
    CHelpWindow* window = CHelpWindow::Current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Tarnwick Help");
    EXPECT_EQ(PageOnShow(), "/browsing.html");
    EXPECT_TRUE(window->pageView->toPlainText().startsWith("Browsing"));
    ASSERT_NE(window->contents->currentItem(), nullptr) << window->contents->topLevelItemCount();
    EXPECT_EQ(window->contents->currentItem()->text(0), "Browsing");

    // A second topic reuses the same window rather than opening another.
    OpenHelp(nullptr, 2);
    EXPECT_EQ(CHelpWindow::Current(), window);
    EXPECT_EQ(PageOnShow(), "/search.html");

    // The search dialog asks for its own context through its Help button.
    frameServices().showHelp = OpenHelp;
    CSearchDlg* dialog = OpenSearchDialog(u"", u"C:\\", true);
    GetDlgItemAs<QAbstractButton>(dialog, static_cast<int>(ID_HELP))->click();
    EXPECT_EQ(PageOnShow(), "/search_dialog.html");
    dialog->close();
}

TEST_F(HelpTest, AnInstalledProgramFindsItsHelpFileInShare)
{
    // Only the installed copy exists, so finding it proves the share lookup.
    fs::create_directories(installedHelp.parent_path());
    fs::copy_file(kBuiltHelpFile, installedHelp);
    OpenHelp(nullptr, 2);
    ASSERT_NE(CHelpWindow::Current(), nullptr);
    EXPECT_EQ(PageOnShow(), "/search.html");
}

TEST_F(HelpTest, F1OpensTheHelpFromEveryWindowDialogAndQuestion)
{
    PutHelpFileBesideUs();
    // A function-local static runs InstallHelpKey once per process, even if the test is repeated.
    static const bool installed = [] {
        InstallHelpKey(OpenHelp);
        return true;
    }();
    ASSERT_TRUE(installed);
    CFileManager* browser = OpenWindow();
    // Each window, shown and active, and the page F1 opens over it: its own where the
    // help has one, its owner's for a question box, the contents otherwise.
    const struct {
        const char* what;
        std::function<QWidget*()> open;
        const char* page;
    } cases[] = {
        {"browser window", [&]() -> QWidget* { return browser; }, "/browsing.html"},
        {"preferences", [&]() -> QWidget* { return new CSettingsDlg(browser); }, "/preferences.html"},
        {"properties",
         [&]() -> QWidget* {
             OpenItemProperties(browser, PathListRef::Of(u"C:\\readme.txt"));
             for (QWidget* window : QApplication::topLevelWidgets())
                 if (qobject_cast<CFilePropertiesDlg*>(window))
                     return window;
             return nullptr;
         },
         "/properties.html"},
        {"organiser", [&]() -> QWidget* { return CBookmarksDlg::Open(browser, nullptr); }, "/bookmarks.html"},
        {"disconnect network drive", [&]() -> QWidget* { return new CDisconnectNetworkDriveDlg(browser); },
         "/index.html"},
        {"map network drive", [&]() -> QWidget* { return new CMapNetworkDriveDlg(browser); }, "/network.html"},
        {"question",
         [&]() -> QWidget* {
             return new QMessageBox(QMessageBox::Warning, QStringLiteral("Confirm Delete"), QStringLiteral("Sure?"),
                                    QMessageBox::Yes | QMessageBox::No, browser->fileBrowser);
         },
         "/browsing.html"},
    };
    for (const auto& c : cases) {
        // A QPointer, so the null check catches a factory that returned nothing or a window
        // deleted elsewhere.
        const QPointer<QWidget> window = c.open();
        ASSERT_FALSE(window.isNull()) << c.what;
        window->show();
        // Only the window the user works in is active, which the offscreen platform
        // leaves to the program.
        QApplication::setActiveWindow(window);
        // Polled, since the activation arrives through events.
        ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == window; }, 5000)) << c.what;
        QTest::keyClick(window, Qt::Key_F1);
        ASSERT_NE(CHelpWindow::Current(), nullptr) << c.what;
        EXPECT_EQ(PageOnShow(), c.page) << c.what;
        // Deleted after each case, so the next case checks a help window opened by its own F1.
        delete CHelpWindow::Current();
        // The browser window is closed by the fixture's TearDown instead.
        if (window != browser)
            delete window;
    }
}

TEST_F(HelpTest, LinksGoBetweenPagesAndBackReturns)
{
    PutHelpFileBesideUs();
    OpenHelp(nullptr, 1);
    HelpPageView* view = CHelpWindow::Current()->pageView;
    QAction* back = CHelpWindow::Current()->backAction;
    EXPECT_FALSE(back->isEnabled());

    // The signal is emitted directly with the link resolved against the page on show, as a click
    // would resolve it.
    emit view->anchorClicked(view->source().resolved(QUrl("address_bar.html")));
    EXPECT_EQ(PageOnShow(), "/address_bar.html");
    EXPECT_TRUE(back->isEnabled());
    // Links out of the file, or to pages it does not hold, go nowhere.
    for (const char* link : {"file:///etc/passwd", "https://example.org/", "missing.html", "../../etc/passwd"}) {
        emit view->anchorClicked(view->source().resolved(QUrl(link)));
        EXPECT_EQ(PageOnShow(), "/address_bar.html") << link;
    }

    // Back returns to the first page, and with no earlier page it turns off.
    back->trigger();
    EXPECT_EQ(PageOnShow(), "/browsing.html");
    EXPECT_FALSE(back->isEnabled());
}

TEST_F(HelpTest, AMissingOrDamagedHelpFileGivesOneMessageAndNoWindow)
{
    QString text;
    // The handler reads the message box's text and clicks OK so that OpenHelp can return.
    test_support::WhenModal<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // SetUp removed both help files, so this opening fails.
    OpenHelp(nullptr, 1);
    EXPECT_EQ(text, "Failed to launch help.");
    EXPECT_EQ(CHelpWindow::Current(), nullptr);

    // A damaged file that would crash its decoder gives the same, and the program goes on.
    DamagedCopy(besideUs, 12, std::string(4, '\0'));
    text.clear();
    // A fresh handler for the second message box.
    test_support::WhenModal<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    OpenHelp(nullptr, 1);
    EXPECT_EQ(text, "Failed to launch help.");
    EXPECT_EQ(CHelpWindow::Current(), nullptr);
}

} // namespace
} // namespace frame_test
