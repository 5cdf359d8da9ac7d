// Browser windows as a user drives them: the address bar, history buttons, the
// bookmarks menu, view modes, keys, the search box and the recorded window size.
#include <climits>
#include <functional>

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/frame/address_bar.h"
#include "app/frame/bookmarks_menu.h"
#include "app/frame/frame_fixture.h"
#include "app/frame/frame_services.h"
#include "app/frame/my_edit.h"
#include "model/path_list.h"
#include "platform/kernel/host_path.h"
#include "platform/ui/window_count.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"
#include "tree/folder_tree.h"

namespace frame_test {
namespace {

QStringList ButtonTexts(const CFileManager* window)
{
    QStringList texts;
    for (const QToolButton* button : window->crumbBar->LevelButtons())
        texts << button->text();
    return texts;
}

// Parallel to ButtonTexts, one flag per level button; the tests expect only the button of the
// place on show to be checked.
QList<bool> ButtonsChecked(const CFileManager* window)
{
    QList<bool> checked;
    for (const QToolButton* button : window->crumbBar->LevelButtons())
        checked << button->isChecked();
    return checked;
}

// The toolbar looks actions up by int, so the command id is cast before the lookup.
bool Enabled(const CFileManager* window, UINT command)
{
    return window->ToolBarAction(static_cast<int>(command))->isEnabled();
}

// Finds the menu action carrying `command`; the tests dereference the result, so a missing command
// fails at the call.
QAction* Item(QMenu& menu, UINT command)
{
    return FindMenuCommand(&menu, command);
}

// Adds focus handling on top of the shared window fixture, for tests that send keys to the file
// list.
class FrameWindowTest : public FrameFixture {
protected:
    // Makes the window active with the keyboard focus in its file list.
    static QAbstractItemView* FocusList(CFileManager* window)
    {
        // Keys sent later are judged by which widget holds the focus, so the window is made active
        // first and the test waits for that rather than assuming it.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QAbstractItemView* list = window->fileBrowser->ListWidget();
        // setFocus may not take effect at once, so events are pumped until the list reports the
        // focus.
        list->setFocus();
        EXPECT_TRUE(PumpUntil([list] { return list->hasFocus(); }));
        return list;
    }
};

TEST_F(FrameWindowTest, AddressBarShowsTheLevelsAndItsButtonsNavigate)
{
    // Creates C:\Windows\System32 under the temporary drive, so the typed path lists without
    // error.
    MakeTree({"Windows/System32/"});
    CFileManager* window = OpenWindow();
    // Computer alone gives a single level, and it is checked because it is the place on show.
    EXPECT_EQ(ButtonTexts(window), QStringList{"Computer"});
    EXPECT_EQ(ButtonsChecked(window), QList<bool>{true});
    EXPECT_TRUE(window->searchBox->isVisible());

    Show(window, u"C:\\Windows\\System32");
    // One button per level: Computer, the drive, then each folder.
    EXPECT_EQ(ButtonTexts(window), (QStringList{"Computer", "C:", "Windows", "System32"}));
    EXPECT_EQ(ButtonsChecked(window), (QList<bool>{false, false, false, true}));
    // The edit shows the place with a trailing backslash even though it was typed without one.
    EXPECT_EQ(window->addressEdit->text(), QStringLiteral("C:\\Windows\\System32\\"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("System32"));

    // Index 2 is "Windows", so clicking it navigates up two levels and drops the System32 button.
    window->crumbBar->LevelButtons()[2]->click();
    WaitShown(window);
    EXPECT_EQ(window->fileBrowser->path, u"C:\\Windows\\");
    EXPECT_EQ(window->fileBrowser->kind, LocationKind::Folder);
    EXPECT_EQ(ButtonTexts(window), (QStringList{"Computer", "C:", "Windows"}));

    window->crumbBar->LevelButtons()[0]->click();
    WaitShown(window);
    EXPECT_EQ(window->fileBrowser->kind, LocationKind::Computer);
}

TEST_F(FrameWindowTest, NetworkPlacesShowTheirServerAndHideTheSearchBox)
{
    // Navigated is called as the browser would call it, so no share has to exist or be listed.
    CFileManager* window = OpenWindow();
    // What the browser tells its frame after navigating to a share.
    window->Navigated(LocationKind::Folder, u"\\\\server\\share\\");
    // A UNC path is shown as Network, then its server, then its share.
    EXPECT_EQ(ButtonTexts(window), (QStringList{"Network", "server", "share"}));
    EXPECT_TRUE(window->searchBox->isVisible());
    // A server place hides the search box; the hide is polled with PumpUntil rather than checked
    // at once.
    window->Navigated(LocationKind::Server, u"\\\\server\\");
    EXPECT_EQ(ButtonTexts(window), (QStringList{"Network", "server"}));
    EXPECT_TRUE(PumpUntil([window] { return !window->searchBox->isVisible(); }));
}

TEST_F(FrameWindowTest, ADeepPlaceKeepsTheWindowWidthAndShowsTheLevelsNearestIt)
{
    // A known width, so the check below can see whether the deep place widens the window.
    appState.windowWidth = 500;
    CFileManager* window = OpenWindow();
    const int width = window->width();
    // Thirty folder levels plus Computer and C: give the 32 buttons asserted below.
    std::u16string deep = u"C:\\";
    for (int level = 0; level < 30; ++level)
        deep += u"a rather long folder name\\";
    window->Navigated(LocationKind::Folder, deep);
    // Lets the layout settle before the width and the button visibility are read.
    QApplication::processEvents();
    EXPECT_EQ(window->width(), width);
    const QList<QToolButton*>& buttons = window->crumbBar->LevelButtons();
    ASSERT_EQ(buttons.size(), 32);
    // Too many levels to fit: the place itself stays visible and the outermost level, Computer, is
    // hidden.
    EXPECT_TRUE(buttons.last()->isVisible());
    EXPECT_FALSE(buttons.first()->isVisible());
}

TEST_F(FrameWindowTest, HistoryButtonsFollowTheHistory)
{
    MakeTree({"Data/"});
    CFileManager* window = OpenWindow();
    // A fresh window at Computer has no history and no parent.
    EXPECT_FALSE(Enabled(window, ID_GO_BACK));
    EXPECT_FALSE(Enabled(window, ID_GO_FORWARD));
    EXPECT_FALSE(Enabled(window, ID_GO_UP));

    // Two visits after Computer give Back something to return to, and C:\Data has a parent.
    Show(window, u"C:\\");
    Show(window, u"C:\\Data");
    EXPECT_TRUE(Enabled(window, ID_GO_BACK));
    EXPECT_FALSE(Enabled(window, ID_GO_FORWARD));
    EXPECT_TRUE(Enabled(window, ID_GO_UP));

    window->ToolBarAction(ID_GO_BACK)->trigger();
    WaitShown(window);
    EXPECT_EQ(window->fileBrowser->path, u"C:\\");
    EXPECT_TRUE(Enabled(window, ID_GO_FORWARD));

    // Up from a drive root leads to Computer, which has no parent, so Up turns off.
    window->ToolBarAction(ID_GO_UP)->trigger();
    WaitShown(window);
    EXPECT_EQ(window->fileBrowser->kind, LocationKind::Computer);
    EXPECT_FALSE(Enabled(window, ID_GO_UP));
}

// What the fixed items of the bookmarks menu should look like for one location kind.
struct MenuMarks {
    LocationKind kind;
    bool computerChecked;
    bool computerEnabled;
    bool networkChecked;
    bool networkEnabled;
    bool bookmarkThisEnabled;
};

TEST_F(FrameWindowTest, BookmarksMenuMarksThePlaceOnShowAndListsRecentPlacesAndBookmarks)
{
    // In each row the current kind's item is checked and disabled, and Bookmark This is enabled
    // only for a folder.
    const MenuMarks cases[] = {
        {LocationKind::Computer, true, false, false, true, false},
        {LocationKind::Network, false, true, true, false, false},
        {LocationKind::Folder, false, true, false, true, true},
    };
    for (const MenuMarks& c : cases) {
        QMenu menu;
        // Empty recent and bookmark lists, so only the fixed items are present.
        FillBookmarksMenu(&menu, c.kind, {}, {});
        EXPECT_EQ(Item(menu, ID_GO_COMPUTER)->isChecked(), c.computerChecked) << static_cast<int>(c.kind);
        EXPECT_EQ(Item(menu, ID_GO_COMPUTER)->isEnabled(), c.computerEnabled) << static_cast<int>(c.kind);
        EXPECT_EQ(Item(menu, ID_GO_NETWORK)->isChecked(), c.networkChecked) << static_cast<int>(c.kind);
        EXPECT_EQ(Item(menu, ID_GO_NETWORK)->isEnabled(), c.networkEnabled) << static_cast<int>(c.kind);
        EXPECT_EQ(Item(menu, ID_BOOKMARK_THIS)->isEnabled(), c.bookmarkThisEnabled) << static_cast<int>(c.kind);
        // The item at index 6 of the menu's actions is Recently Visited; with no recent places it
        // is disabled.
        QAction* recent = MenuItemAt(&menu, 6);
        EXPECT_EQ(recent->text(), QStringLiteral("Recently Visited"));
        EXPECT_FALSE(recent->isEnabled());
    }

    QMenu menu;
    // Two recent places and one bookmark, the first recent one holding an ampersand.
    FillBookmarksMenu(&menu, LocationKind::Folder,
                      {{LocationKind::Folder, u"C:\\R&D\\"}, {LocationKind::Server, u"\\\\srv\\"}},
                      {{LocationKind::Folder, u"D:\\Work\\"}});
    QMenu* recent = MenuItemAt(&menu, 6)->menu();
    ASSERT_EQ(recent->actions().size(), 2);
    // Qt reads a single & in action text as a mnemonic marker, so a literal one is shown doubled.
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("C:\\R&&D\\"));
    // Recent places take ids from ID_RECENT_FIRST in list order; RouteCommand maps them back by
    // that offset.
    EXPECT_EQ(recent->actions()[0]->data().toUInt(), ID_RECENT_FIRST);
    EXPECT_EQ(recent->actions()[1]->data().toUInt(), ID_RECENT_FIRST + 1);
    // Bookmarks follow at the end of the menu, numbered from ID_BOOKMARK_FIRST.
    EXPECT_EQ(menu.actions().last()->text(), QStringLiteral("D:\\Work\\"));
    EXPECT_EQ(menu.actions().last()->data().toUInt(), ID_BOOKMARK_FIRST);
}

TEST_F(FrameWindowTest, AltBDropsTheBookmarksMenuFromTheStar)
{
    // One bookmark, so the popup has an entry after Recently Visited.
    appState.bookmarkList = {{LocationKind::Folder, u"D:\\Work\\"}};
    CFileManager* window = OpenWindow();
    QAbstractItemView* list = FocusList(window);
    QStringList shown;
    QPoint at;
    // Armed before the key press: `shown` is read straight after keyClick, so the timer must fire
    // inside the popup's own loop; it records the entries and the position, then closes the popup
    // so keyClick can return.
    QTimer::singleShot(100, [&] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : popup->actions())
                if (!action->isSeparator())
                    shown << action->text();
            at = popup->pos();
            popup->close();
        }
    });
    // Alt+B is sent to the file list, which holds the focus.
    QTest::keyClick(list, Qt::Key_B, Qt::AltModifier);
    // Separators are skipped, so only the six named entries are compared.
    EXPECT_EQ(shown, (QStringList{"Bookmark This Location", "Organize Bookmarks...", "Computer", "Network",
                                  "Recently Visited", "D:\\Work\\"}));
    const QToolButton* star = window->crumbBar->BookmarksButton();
    // The popup's top edge sits at the bottom of the star button, compared in global coordinates.
    EXPECT_EQ(at.y(), star->mapToGlobal(QPoint(0, star->height())).y());
}

TEST_F(FrameWindowTest, ChosenRecentPlaceAndBookmarkGoToTheBrowser)
{
    MakeTree({"Recent/", "Marked/"});
    appState.bookmarkList = {{LocationKind::Folder, u"C:\\Marked\\"}};
    CFileManager* window = OpenWindow();
    // Set after the window has opened, so the list holds only this entry when the command is
    // routed, whatever the opening navigation records.
    appState.recentLocations = {{LocationKind::Folder, u"C:\\Recent\\"}};

    // RouteCommand returns true when it handles the command; ID_RECENT_FIRST picks entry 0 of
    // recentLocations.
    EXPECT_TRUE(window->RouteCommand(ID_RECENT_FIRST));
    WaitShown(window);
    EXPECT_EQ(window->fileBrowser->path, u"C:\\Recent\\");
    EXPECT_TRUE(window->RouteCommand(ID_BOOKMARK_FIRST));
    WaitShown(window);
    EXPECT_EQ(window->fileBrowser->path, u"C:\\Marked\\");
}

// A bookmark written by hand in the desktop's words leads where the words say.
TEST_F(FrameWindowTest, ABookmarkWrittenAsAUrlGoesToItsPlace)
{
    MakeTree({"Marked/"});
    const std::u16string c = Utf8ToUtf16((root / "c").string());
    // The second entry says Server, yet its URL names the root of C:; the test expects the URL,
    // not the stored kind, to decide, and a Folder opens.
    appState.bookmarkList = {{LocationKind::Folder, u"file://" + c + u"/Marked"},
                             {LocationKind::Server, u"file://" + c}};
    CFileManager* window = OpenWindow();
    const std::u16string expected[] = {u"C:\\Marked\\", u"C:\\"};
    // ID_BOOKMARK_FIRST + i routes to bookmark i.
    for (UINT i = 0; i < 2; ++i) {
        EXPECT_TRUE(window->RouteCommand(static_cast<int>(ID_BOOKMARK_FIRST + i)));
        WaitShown(window);
        EXPECT_EQ(window->fileBrowser->kind, LocationKind::Folder);
        EXPECT_EQ(window->fileBrowser->path, expected[i]);
        EXPECT_FALSE(window->fileBrowser->fileList->error);
    }
}

TEST_F(FrameWindowTest, TooWideAWindowIsClampedToTheScreenAndEveryResizeIsRecorded)
{
    // The width of the offscreen platform's primary screen, which the window's frame must not
    // exceed.
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // 5000 is wider than the screen, so the window has to be clamped.
    appState.windowWidth = 5000;
    appState.windowHeight = 400;
    CFileManager* window = OpenWindow();
    EXPECT_EQ(window->frameGeometry().width(), screenWidth);
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(0, 0));
    // The clamped width is written back to the settings, while the height, which fits, stays at
    // 400.
    EXPECT_EQ(appState.windowWidth, screenWidth);
    EXPECT_EQ(appState.windowHeight, 400);

    // The outer size is recorded, frame included.
    window->resize(500, 350);
    // The record is made when the resize event arrives, so events are pumped until it matches.
    EXPECT_TRUE(PumpUntil(
        [window] { return QSize(appState.windowWidth, appState.windowHeight) == window->frameGeometry().size(); }));
    EXPECT_GE(appState.windowWidth, 500);

    // A narrower width is kept, and the next window opens at the recorded outer size.
    const QSize recorded(appState.windowWidth, appState.windowHeight);
    // The next window takes its outer size from appState, so it should match the size captured
    // just before.
    CFileManager* next = OpenWindow();
    EXPECT_EQ(next->frameGeometry().size(), recorded);
}

TEST_F(FrameWindowTest, TreeWidthComesFromTheSettingAndFollowsTheSplitter)
{
    // A window wide enough to hold a 230-pixel tree beside the file list.
    appState.windowWidth = 700;
    appState.treeWidth = 230;
    CFileManager* window = OpenWindow();
    EXPECT_EQ(window->folderTree->width(), 230);
    // Moving the splitter writes the new tree width into the settings, once its events have been
    // delivered.
    window->splitter->setSizes({180, 500});
    EXPECT_TRUE(PumpUntil([] { return appState.treeWidth == 180; }));
}

TEST_F(FrameWindowTest, HostileSizesInTheSettingsStillOpenAWindowWithBothPanes)
{
    struct Sizes {
        int window;
        int height;
        int tree;
    };
    // Extremes, negatives, zero, and a tree wider than the window.
    const Sizes cases[] = {
        {INT_MIN, INT_MIN, INT_MAX},
        {INT_MAX, INT_MAX, INT_MIN},
        {-1, 0, -1},
        {300, 400, INT_MAX},
    };
    // SCOPED_TRACE labels each failure with the numbers of its case.
    for (const Sizes& sizes : cases) {
        SCOPED_TRACE(std::to_string(sizes.window) + " " + std::to_string(sizes.height) + " " +
                     std::to_string(sizes.tree));
        appState.windowWidth = sizes.window;
        appState.windowHeight = sizes.height;
        appState.treeWidth = sizes.tree;
        CFileManager* window = OpenWindow();
        // Whatever the stored sizes, both panes show and the file list keeps a positive width.
        EXPECT_TRUE(window->folderTree->isVisible());
        EXPECT_TRUE(window->fileBrowser->isVisible());
        EXPECT_GT(window->fileBrowser->width(), 0);
        // Closed before the next case; the fixture's TearDown skips it through its QPointer if it
        // is already gone.
        window->close();
    }
}

TEST_F(FrameWindowTest, ViewKeysWorkOnlyInTheListWhileToolbarButtonsAlwaysWork)
{
    CFileManager* window = OpenWindow();
    QAbstractItemView* list = FocusList(window);
    // Ctrl+2 in the list picks Details, and the frame, the browser and the stored setting all
    // follow.
    QTest::keyClick(list, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(window->frameViewMode, ViewMode::Details);
    EXPECT_EQ(window->fileBrowser->CurrentViewMode(), ViewMode::Details);
    EXPECT_EQ(appState.viewMode, ViewMode::Details);

    window->folderTree->setFocus();
    ASSERT_TRUE(PumpUntil([window] { return window->folderTree->hasFocus(); }));
    // The same kind of key pressed in the folder tree is ignored, so the mode stays Details.
    QTest::keyClick(window->folderTree, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(window->frameViewMode, ViewMode::Details);

    // The toolbar button changes the mode wherever the focus is, and its action becomes checked.
    window->ToolBarAction(ID_VIEW_ICONS)->trigger();
    EXPECT_EQ(window->frameViewMode, ViewMode::Icons);
    EXPECT_TRUE(window->ToolBarAction(ID_VIEW_ICONS)->isChecked());
}

TEST_F(FrameWindowTest, ViewModeChosenInOneWindowOpensTheNextAndLeavesOthersAlone)
{
    // The first window opens before any change is made, so it keeps the mode it started with.
    CFileManager* first = OpenWindow();
    CFileManager* second = OpenWindow();
    // The second window stores Details in appState.viewMode; the third reads it when it opens,
    // while the first is left as it was.
    second->ToolBarAction(ID_VIEW_DETAILS)->trigger();
    CFileManager* third = OpenWindow();
    EXPECT_EQ(first->frameViewMode, ViewMode::Icons);
    EXPECT_EQ(first->fileBrowser->CurrentViewMode(), ViewMode::Icons);
    EXPECT_EQ(third->frameViewMode, ViewMode::Details);
    EXPECT_EQ(third->fileBrowser->CurrentViewMode(), ViewMode::Details);
    EXPECT_TRUE(third->ToolBarAction(ID_VIEW_DETAILS)->isChecked());
}

TEST_F(FrameWindowTest, AddressEditOpensWithItsKeysTakesATypedPlaceAndEscapeReturnsToTheList)
{
    MakeTree({"Typed/"});
    CFileManager* window = OpenWindow();
    QAbstractItemView* list = FocusList(window);
    // Ctrl+L opens the address edit and moves the focus into it.
    QTest::keyClick(list, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(PumpUntil([window] { return window->addressEdit->hasFocus(); }));
    EXPECT_TRUE(window->addressEdit->isVisible());

    // A lower-case drive letter is kept as typed, with a trailing backslash added, as the
    // PumpUntil below expects.
    QTest::keyClicks(window->addressEdit, QStringLiteral("c:\\Typed"));
    QTest::keyClick(window->addressEdit, Qt::Key_Return);
    // Navigation after Return is not immediate, so the path is polled.
    ASSERT_TRUE(PumpUntil([window] { return window->fileBrowser->path == u"c:\\Typed\\"; }));
    WaitShown(window);
    // After a place has been taken, the edit hides again.
    EXPECT_FALSE(window->addressEdit->isVisible());

    list = FocusList(window);
    // Alt+D also opens the edit; Escape then hides it and gives the focus back to the list.
    QTest::keyClick(list, Qt::Key_D, Qt::AltModifier);
    ASSERT_TRUE(PumpUntil([window] { return window->addressEdit->hasFocus(); }));
    QTest::keyClick(window->addressEdit, Qt::Key_Escape);
    ASSERT_TRUE(PumpUntil([list] { return list->hasFocus(); }));
    EXPECT_FALSE(window->addressEdit->isVisible());
}

// A folder whose name a Windows path cannot hold shows its real name in the title, the
// crumbs and the address edit, and the real name typed there reaches it.
TEST_F(FrameWindowTest, OddNamesShowAsThemselvesAndTypedReachTheirFolder)
{
    // Folder names holding ?, : and |, and one holding a backslash; all are legal on the host file
    // system.
    MakeTree({"odd a?b/in c:d|e/", "m\\n/"});
    // The odd names are typed directly into the path.
    CFileManager* window = OpenWindow(u"C:\\odd a?b\\in c:d|e");
    EXPECT_FALSE(window->fileBrowser->fileList->error);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("in c:d|e"));
    EXPECT_EQ(ButtonTexts(window), (QStringList{"Computer", "C:", "odd a?b", "in c:d|e"}));
    EXPECT_EQ(window->addressEdit->text(), QStringLiteral("C:\\odd a?b\\in c:d|e\\"));

    // A name with a backslash is typed as a host path; the path shown then leads back to it.
    Show(window, Utf8ToUtf16((root / "c" / "m\\n").string()));
    EXPECT_FALSE(window->fileBrowser->fileList->error);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("m\\n"));
    EXPECT_EQ(window->addressEdit->text(), QStringLiteral("C:\\m\\n\\"));
    const std::u16string place = window->fileBrowser->path;
    FocusList(window);
    QTest::keyClick(window->fileBrowser->ListWidget(), Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(PumpUntil([window] { return window->addressEdit->hasFocus(); }));
    // Return with the edit's text unchanged navigates to the path it shows.
    QTest::keyClick(window->addressEdit, Qt::Key_Return);
    WaitShown(window);
    EXPECT_EQ(window->fileBrowser->path, place);
    EXPECT_FALSE(window->fileBrowser->fileList->error);
}

TEST_F(FrameWindowTest, AReloadKeepsAnOpenAddressEditWithItsTextAndCaret)
{
    MakeTree({"Reloaded/"});
    CFileManager* window = OpenWindow(u"C:\\Reloaded");
    QAbstractItemView* list = FocusList(window);
    QTest::keyClick(list, Qt::Key_L, Qt::ControlModifier);
    CMyEdit* edit = window->addressEdit;
    ASSERT_TRUE(PumpUntil([edit] { return edit->hasFocus(); }));
    QApplication::processEvents(); // the whole text is selected once the focus settles
    // Typing replaces the text selected on opening.
    QTest::keyClicks(edit, QStringLiteral("D:\\half typed"));
    // "D:\half typed" has 13 characters; two Left presses move the caret from 13 to 11, the
    // position checked after each reload.
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Left);

    // Refresh, then the folder watch after a new file.
    const std::function<void()> reloads[] = {
        [window] { window->RouteCommand(static_cast<int>(ID_REFRESH)); },
        [] { std::ofstream(root / "c" / "Reloaded" / "new.txt") << "new"; },
    };
    for (const auto& reload : reloads) {
        CFileBrowser* browser = window->fileBrowser;
        // A reload counts as finished once the generation has risen and loading is over.
        const int generation = browser->generation;
        reload();
        // A longer timeout, since the second reload waits for the folder watch to notice the new
        // file.
        ASSERT_TRUE(PumpUntil([&] { return browser->generation > generation && !browser->loading; }, 8000));
        QApplication::processEvents();
        EXPECT_EQ(browser->path, u"C:\\Reloaded\\");
        // An open edit survives a reload with its focus, its text and its caret.
        EXPECT_TRUE(edit->isVisible());
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QStringLiteral("D:\\half typed"));
        EXPECT_EQ(edit->cursorPosition(), 11);
    }

    // Going elsewhere still rebuilds the bar and puts the new place in the edit.
    QTest::keyClick(edit, Qt::Key_Escape);
    // A real change of place still rebuilds the crumbs and replaces the edit text.
    Show(window, u"C:\\");
    EXPECT_EQ(edit->text(), QStringLiteral("C:\\"));
    EXPECT_EQ(ButtonTexts(window), (QStringList{"Computer", "C:"}));
}

TEST_F(FrameWindowTest, LeavingTheAddressEditForTheTreeHidesItAndLeavesTheFocusThere)
{
    CFileManager* window = OpenWindow();
    FocusList(window);
    // Opens the address edit by its control id, not by a key.
    window->ShowEdit(IDC_ADDRESS_EDIT);
    ASSERT_TRUE(PumpUntil([window] { return window->addressEdit->hasFocus(); }));
    // Focus moved to the tree as a mouse click would move it.
    window->folderTree->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(PumpUntil([window] { return !window->addressEdit->isVisible(); }));
    // A further pass of events, so any later focus move would show before the check.
    QApplication::processEvents();
    EXPECT_TRUE(window->folderTree->hasFocus());
}

TEST_F(FrameWindowTest, OnlyAClickBesideTheButtonsOpensTheAddressEdit)
{
    CFileManager* window = OpenWindow();
    QToolButton* computer = window->crumbBar->LevelButtons()[0];
    // A click on a level button navigates but leaves the edit closed.
    QTest::mouseClick(computer, Qt::LeftButton);
    WaitShown(window);
    EXPECT_FALSE(window->addressEdit->isVisible());

    // A point 20 pixels from the right end of the bar, halfway down, where no button lies with
    // Computer alone on show.
    const QPoint beside(window->crumbBar->width() - 20, window->crumbBar->height() / 2);
    QTest::mouseClick(window->crumbBar, Qt::LeftButton, {}, beside);
    EXPECT_TRUE(window->addressEdit->isVisible());
}

TEST_F(FrameWindowTest, ClassicAddressBarStaysVisible)
{
    appState.classicAddressBar = true;
    CFileManager* window = OpenWindow();
    EXPECT_TRUE(window->addressEdit->isVisible());
    window->addressEdit->setFocus();
    // Escape does not hide the classic edit.
    QTest::keyClick(window->addressEdit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window->addressEdit->isVisible());
}

TEST_F(FrameWindowTest, TheClassicAddressBarCoversTheButtonsOfEveryPlace)
{
    MakeTree({"Windows/System32/"});
    appState.classicAddressBar = true;
    CFileManager* window = OpenWindow();
    for (const char16_t* place : {u"C:\\Windows\\System32", u"Computer"}) {
        Show(window, place);
        ASSERT_TRUE(window->addressEdit->isVisible());
        // Whatever lies under a button's middle takes the click there: the edit, not the button.
        for (const QToolButton* button : window->crumbBar->LevelButtons()) {
            if (button->isVisible()) {
                // childAt returns whatever takes a click at that point; the edit must cover each
                // visible button.
                EXPECT_EQ(window->crumbBar->childAt(button->geometry().center()), window->addressEdit)
                    << button->text().toStdString();
            }
        }
        // The bookmarks star is covered too.
        EXPECT_EQ(window->crumbBar->childAt(window->crumbBar->BookmarksButton()->geometry().center()),
                  window->addressEdit);
    }
}

TEST_F(FrameWindowTest, PreferencesChosenWithOkApplyToTheWindowAtOnce)
{
    CFileManager* window = OpenWindow();
    // Preferences is off at Computer and enabled at C:\.
    EXPECT_FALSE(Enabled(window, ID_PREFERENCES));

    bool accept = false;
    // Stands in for the dialog: it returns whether OK was chosen and stores the flags only then.
    frameServices().editPreferences = [&accept](QWidget*) {
        // What the dialog does on OK: the flags are stored.
        if (accept) {
            appState.classicAddressBar = true;
            appState.autoExpandTree = false;
        }
        return accept;
    };
    Show(window, u"C:\\");
    EXPECT_TRUE(Enabled(window, ID_PREFERENCES));
    EXPECT_TRUE(window->folderTree->AutoExpand());

    // With accept false nothing changes, so the edit stays hidden.
    window->ToolBarAction(ID_PREFERENCES)->trigger();
    EXPECT_FALSE(window->addressEdit->isVisible());
    accept = true;
    // Accepted, the new flags apply to this window at once: the classic edit shows and the tree
    // stops expanding on its own.
    window->ToolBarAction(ID_PREFERENCES)->trigger();
    EXPECT_TRUE(window->addressEdit->isVisible());
    EXPECT_FALSE(window->folderTree->AutoExpand());
}

class SearchBoxTest : public FrameWindowTest {
protected:
    void SetUp() override
    {
        FrameWindowTest::SetUp();
        // Records each search instead of opening a search window.
        frameServices().openSearchWindow = [this](CFileManager&, PathListRef folders, const std::u16string& text) {
            searches.push_back({folders->paths, text});
        };
    }

    // The text is set directly and Return is pressed in the box, then posted events are delivered
    // before the caller checks.
    void Search(CFileManager* window, const QString& text)
    {
        window->searchBox->setFocus();
        window->searchBox->setText(text);
        QTest::keyClick(window->searchBox, Qt::Key_Return);
        QApplication::processEvents();
    }

    struct SearchCall {
        std::vector<std::u16string> folders;
        std::u16string text;
    };
    std::vector<SearchCall> searches;
};

TEST_F(SearchBoxTest, EnterSearchesTheDrivesOrTheFolderOnShow)
{
    MakeTree({"Data/"});
    CFileManager* window = OpenWindow();
    // Surrounding spaces are trimmed and a blank search is ignored, so four searches give three
    // calls.
    Search(window, QStringLiteral("  report "));
    Search(window, QStringLiteral("   "));
    Show(window, u"C:\\Data\\");
    Search(window, QStringLiteral("report"));
    Show(window, u"C:\\");
    Search(window, QStringLiteral("x"));

    ASSERT_EQ(searches.size(), 3u);
    EXPECT_EQ(searches[0].folders, (std::vector<std::u16string>{u"C:", u"D:"}));
    EXPECT_EQ(searches[0].text, u"report");
    EXPECT_EQ(searches[1].folders, std::vector<std::u16string>{u"C:\\Data"});
    EXPECT_EQ(searches[2].folders, std::vector<std::u16string>{u"C:"});
    // The box keeps its text.
    EXPECT_EQ(window->searchBox->text(), QStringLiteral("x"));
}

TEST_F(FrameWindowTest, WindowsCountThemselvesWhileOpen)
{
    // openWindowCount counts open windows across the process, so the test compares it against its
    // value before opening.
    const int before = openWindowCount;
    CFileManager* window = OpenWindow();
    EXPECT_EQ(openWindowCount, before + 1);
    window->close();
    // The count drops only once the closed window is deleted, so the deferred deletion is
    // delivered first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openWindowCount, before);
}

} // namespace
} // namespace frame_test
