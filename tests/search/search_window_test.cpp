// The search results window, its list and the search dialog, on the offscreen platform.
#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "app/frame/file_manager.h"
#include "app/frame/my_edit.h"
#include "browser/file_browser.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"
#include "search/search_browser.h"
#include "search/search_dlg.h"
#include "search/search_manager.h"
#include "search_fixture.h"
#include "support/test_app.h"
#include "views/clipboard.h"
#include "views/shared_font.h"

namespace search_test {
namespace {

// Builds on SearchFixture with a second drive and a test application. TearDown closes any results
// window, dialog or browser a test leaves open, so tests need not close their own windows.
class SearchWindow : public SearchFixture {
protected:
    static void SetUpTestSuite()
    {
        // The base must run first: it makes `root` and the drive table that the line below
        // replaces.
        SearchFixture::SetUpTestSuite();
        // A second drive, so that "every drive" has more than one entry.
        fs::create_directories(root / "d-drive");
        // This table replaces the one the base set, so C: is listed again. The D: folder lies
        // inside `root`, so it is also reachable from C:.
        test_support::UseDriveTable("C=" + root.string() + ";D=" + (root / "d-drive").string());
        test_support::TestApp();
    }

    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<CSearchManager*>(window) || qobject_cast<CSearchDlg*>(window) ||
                qobject_cast<CFileManager*>(window))
                Finish(window);
        // The condition is never true, so the loop runs the full 50 ms. That lets the closes above
        // finish and their deferred deletes happen before the next test starts.
        Pump([] { return false; }, 50);
    }

    // Runs the event loop until `done` holds; gives up after `limitMs`.
    static void Pump(const std::function<bool()>& done, int limitMs = 20000)
    {
        // `done` is checked before any event is handled, so a condition that already holds returns
        // at once. Running out of time returns quietly, which is why callers check the condition
        // again with EXPECT.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!done() && std::chrono::steady_clock::now() < end) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            // Windows that remove themselves with deleteLater are destroyed here. Without this,
            // the QPointer guards the tests wait on might never turn null.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The short sleep keeps the loop from spinning hard while a worker thread runs.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Presses Search in `dialog`: the results window it opened, once the dialog has gone.
    static CSearchManager* SearchFrom(CSearchDlg* dialog)
    {
        // Windows open before the click are recorded so that a results window from earlier in the
        // same test is not mistaken for the new one.
        std::set<QWidget*> before;
        for (QWidget* top : QApplication::topLevelWidgets())
            before.insert(top);
        QPointer<CSearchDlg> guard(dialog);
        GetDlgItemAs<QAbstractButton>(dialog, IDOK)->click();
        // The wait ends only when the dialog is deleted, not merely hidden.
        Pump([&] { return guard.isNull(); });
        EXPECT_TRUE(guard.isNull());
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* opened = qobject_cast<CSearchManager*>(top); opened && !before.contains(top))
                return opened;
        // Reached when the dialog opened no new results window.
        return nullptr;
    }

    // Closes a window left over by a test, waiting for its search to end.
    static void Finish(QWidget* window)
    {
        QPointer<QWidget> guard(window);
        window->close();
        // A window whose search still runs hides first and goes later, so being hidden also ends
        // the wait.
        Pump([&] { return guard.isNull() || !guard->isVisible(); }, 5000);
    }

    // Searches only the test's own folder, C:\<test name>. Without an owner, the window has no
    // browser to go back to.
    CSearchManager* Open(const std::u16string& text, bool contents = false, CFileManager* owner = nullptr)
    {
        PathListRef lookIn = PathListRef::New();
        lookIn->Add(Place());
        return OpenSearchWindow(std::move(lookIn), text, contents, owner);
    }

    static void WaitUntilFinished(CSearchManager* window)
    {
        // The progress bar hiding is taken as the sign that the worker has ended. The wait is
        // capped at Pump's default of 20 s.
        Pump([window] { return !window->progressBar->isVisible(); });
    }

    static bool Enabled(CSearchManager* window, UINT id)
    {
        // A toolbar action carries its command id in its data. An id with no button on the toolbar
        // reads as disabled.
        for (QAction* action : window->toolBar->actions())
            if (action->data().toUInt() == id)
                return action->isEnabled();
        return false;
    }

    // Answers the next modal box with its default button; returns its text. The box runs
    // its own event loop, so a timer inside that loop answers it.
    static QString AnswerNextBox(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        QString text;
        bool answered = false;
        // The timer is local, so it polls only while this helper's Pump or a nested modal loop is
        // running.
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                answered = true;
                // Stopping the timer before `done` means a second box is not answered by the same
                // call.
                poll.stop();
                box->done(answer);
            }
        });
        poll.start();
        // If no box appears within 5 s, the returned text is empty.
        Pump([&] { return answered; }, 5000);
        return text;
    }

    // The tip on show has a red mark, as the error icon is.
    static bool ShowsTheErrorIcon()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // "qtooltip_label" is the object name Qt gives its tooltip window. Any other window is
            // skipped.
            if (window->objectName() != QStringLiteral("qtooltip_label") || !window->isVisible())
                continue;
            const QImage picture = window->grab().toImage();
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (const QColor pixel = picture.pixelColor(x, y);
                        pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100)
                        return true;
        }
        return false;
    }
};

TEST_F(SearchWindow, StatusTextsOfAFinishedSearch)
{
    struct Case {
        int count;
        std::u16string text;
    };
    // The singular form keeps two spaces before "found" and is matched exactly. 999 is the last
    // count that is shown as a number; 1000 switches to the narrowing message.
    const Case cases[] = {
        {0, u"Search complete. 0 items found."},
        {1, u"Search complete. 1 item  found."},
        {2, u"Search complete. 2 items found."},
        {999, u"Search complete. 999 items found."},
        {1000, u"Too many results. Try narrowing your search."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchFinishedText(c.count), c.text) << c.count;

    MakeFile("only-hit.txt");
    CSearchManager* window = Open(u"only-hit");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Search results for only-hit"));
    // Right after opening, the worker has not reported yet, so the window shows the in-progress
    // text.
    EXPECT_EQ(window->statusText->text(), QStringLiteral("Search in progress..."));
    EXPECT_EQ(window->statusText->font(), SharedFont());
    WaitUntilFinished(window);
    EXPECT_EQ(window->statusText->text(), QStringLiteral("Search complete. 1 item  found."));
    EXPECT_EQ(window->listView->RowCount(), 1);
    EXPECT_FALSE(Enabled(window, ID_STOP_SEARCH));
    // Back stays disabled because the window was opened without an owner.
    EXPECT_FALSE(Enabled(window, ID_GO_BACK));
}

TEST_F(SearchWindow, WindowWithoutOwnerClosesAloneAndShowsCountSoFarWhenStopped)
{
    // Fifty files across five folders give Stop a chance to land before the walk ends. The
    // expected text is built from whatever count was reached, so the test holds either way.
    for (int i = 0; i < 50; ++i)
        MakeFile("tree" + std::to_string(i % 5) + "/item" + std::to_string(i));
    // This browser is not passed as owner, so closing the results window must leave it open and
    // visible.
    CFileManager* browser = CFileManager::OpenNewWindow();
    QPointer<CFileManager> browserGuard(browser);
    CSearchManager* window = Open(u"item");
    window->RouteCommand(ID_STOP_SEARCH);
    WaitUntilFinished(window);
    const int found = window->listView->job.resultCount.load();
    EXPECT_EQ(window->statusText->text(), QString::fromStdU16String(SearchFinishedText(found)));

    QPointer<CSearchManager> guard(window);
    window->close();
    Pump([&] { return guard.isNull(); });
    EXPECT_TRUE(guard.isNull());
    ASSERT_FALSE(browserGuard.isNull());
    EXPECT_TRUE(browser->isVisible());
}

TEST_F(SearchWindow, SearchFromABrowserTakesItsPlaceAndBackReturnsIt)
{
    MakeFile("back-hit");
    CFileManager* browser = CFileManager::OpenNewWindow();
    browser->setGeometry(40, 50, 640, 420);
    const QRect browserPlace = browser->geometry();
    CSearchManager* window = Open(u"back-hit", false, browser);
    // With an owner, the results window takes the browser's place on screen and hides it.
    EXPECT_EQ(window->geometry(), browserPlace);
    EXPECT_FALSE(browser->isVisible());
    EXPECT_TRUE(Enabled(window, ID_GO_BACK));
    WaitUntilFinished(window);

    window->setGeometry(70, 80, 600, 400);
    const QRect searchPlace = window->geometry();
    QPointer<CSearchManager> guard(window);
    window->RouteCommand(ID_GO_BACK);
    Pump([&] { return guard.isNull(); });
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(browser->isVisible());
    // The browser comes back where the search window last stood, (70, 80, 600, 400), not at its
    // own former place.
    EXPECT_EQ(browser->geometry(), searchPlace);
}

TEST_F(SearchWindow, EnterInTheSearchBoxSearchesTheFolderOnShowByName)
{
    MakeFile("box-hit.txt", "box-hit");
    // This file matches only by content. A name search must therefore find one item, box-hit.txt.
    MakeFile("other.txt", "box-hit inside");
    InstallSearchServices();
    CFileManager* browser = CFileManager::OpenNewWindow();
    browser->fileBrowser->Navigate(Place() + u"\\", LocationKind::Folder, false);
    // Enter is sent only once the box is visible, after the navigation has shown the folder.
    Pump([browser] { return browser->searchBox->isVisible(); });
    browser->searchBox->setText(QStringLiteral("  box-hit "));
    browser->searchBox->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(browser->searchBox, &enter);
    CSearchManager* window = nullptr;
    Pump([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<CSearchManager*>(top))
                window = found;
        return window != nullptr;
    });
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->ownerWindow.data(), browser);
    // The folder was given with a trailing backslash, but the search place has none.
    EXPECT_EQ(window->lookIn->paths, std::vector<std::u16string>{Place()});
    EXPECT_FALSE(window->searchContents);
    WaitUntilFinished(window);
    EXPECT_EQ(window->statusText->text(), QStringLiteral("Search complete. 1 item  found."));
}

TEST_F(SearchWindow, ClosingASearchWithOwnerClosesBothEvenWhileItRuns)
{
    // Three thousand files with a content search make it very likely the worker is still running
    // when close is called.
    for (int i = 0; i < 3000; ++i)
        MakeFile("big" + std::to_string(i % 30) + "/entry" + std::to_string(i));
    CFileManager* browser = CFileManager::OpenNewWindow();
    QPointer<CFileManager> browserGuard(browser);
    CSearchManager* window = Open(u"entry", true, browser);
    QPointer<CSearchManager> guard(window);
    window->close();
    // Still searching, the window hides and waits for its worker; finished, it goes at once.
    if (!guard.isNull()) {
        EXPECT_FALSE(window->isVisible());
    }
    // Closing a results window that has an owner also closes the owner, so both guards must turn
    // null.
    Pump([&] { return guard.isNull() && browserGuard.isNull(); });
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(browserGuard.isNull());
}

TEST_F(SearchWindow, ViewKeysSwitchBetweenIconsAndDetails)
{
    CSearchManager* window = Open(u"nothing-here");
    EXPECT_EQ(window->listViewMode, ViewMode::Details);
    // Switching the view replaces the list widget itself: Details uses a QTableView and Icons does
    // not.
    EXPECT_TRUE(qobject_cast<QTableView*>(window->listView->ListWidget()));
    window->RouteCommand(ID_VIEW_ICONS);
    EXPECT_EQ(window->listViewMode, ViewMode::Icons);
    EXPECT_FALSE(qobject_cast<QTableView*>(window->listView->ListWidget()));
    window->RouteCommand(ID_VIEW_DETAILS);
    EXPECT_TRUE(qobject_cast<QTableView*>(window->listView->ListWidget()));
}

TEST_F(SearchWindow, FolderHeaderSortsFoldersFirstThenLastAndLaterHitsFollow)
{
    MakeFile("b-folder/x-sort.txt");
    MakeFile("a-folder/z-sort.txt");
    MakeFolder("m-sort-folder");
    CSearchManager* window = Open(u"sort");
    WaitUntilFinished(window);
    CSearchBrowser* list = window->listView;
    // Reads the names straight from job.results, so this checks that sorting reorders the result
    // array to match the rows.
    const auto names = [list] {
        std::vector<std::u16string> out;
        for (int i = 0; i < list->RowCount(); ++i)
            out.push_back(list->job.results[i]->name);
        return out;
    };
    list->SortBy(4);
    // Column 4 is sorted ascending first. The folder hit leads, then z-sort.txt inside a-folder
    // comes before x-sort.txt inside b-folder.
    EXPECT_THAT(names(), ::testing::ElementsAre(u"m-sort-folder", u"z-sort.txt", u"x-sort.txt"));
    // Sorting the same column again reverses the order exactly and turns sortAscending off.
    list->SortBy(4);
    EXPECT_THAT(names(), ::testing::ElementsAre(u"x-sort.txt", u"z-sort.txt", u"m-sort-folder"));
    EXPECT_EQ(list->sortColumn, 4);
    EXPECT_FALSE(list->sortAscending);
}

TEST_F(SearchWindow, ContextMenuIsTrimmedForTheRow)
{
    MakeFile("SETUP.EXE");
    MakeFile("notes.txt");
    MakeFolder("target-folder");
    // All three names contain an "e". SETUP.EXE is found only because the match ignores case, and
    // its menu is built from a non-empty selection.
    CSearchManager* window = Open(u"e");
    WaitUntilFinished(window);
    CSearchBrowser* list = window->listView;
    const auto select = [list](const std::u16string& name) {
        list->ListWidget()->clearSelection();
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->job.results[row]->name == name)
                list->ListWidget()->selectionModel()->select(list->ListWidget()->model()->index(row, 0),
                                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    // The entries by command: their names are the desktop's own.
    const auto visibleOpenIn = [](QMenu* menu) {
        // Gathers the visible entries of every submenu, by command id, in menu order.
        std::vector<UINT> items;
        for (QAction* action : menu->actions())
            if (action->menu())
                for (QAction* item : action->menu()->actions())
                    if (item->isVisible())
                        items.push_back(item->data().toUInt());
        return items;
    };
    const auto offers = [](QMenu* menu, UINT id) {
        QAction* action = FindMenuCommand(menu, id);
        return action && action->isVisible();
    };

    select(u"SETUP.EXE");
    std::unique_ptr<QMenu> menu(list->BuildContextMenu());
    // An .EXE row keeps only Notepad among the open-in entries; the other entries are hidden, not
    // removed.
    EXPECT_EQ(visibleOpenIn(menu.get()), std::vector<UINT>{ID_OPEN_IN_NOTEPAD});
    EXPECT_FALSE(offers(menu.get(), ID_PASTE));

    select(u"notes.txt");
    menu.reset(list->BuildContextMenu());
    EXPECT_EQ(visibleOpenIn(menu.get()), (std::vector<UINT>{ID_OPEN_IN_NOTEPAD, ID_OPEN_WITH_CHOICE}));

    // Paste appears on a folder only while the clipboard holds a list.
    select(u"target-folder");
    menu.reset(list->BuildContextMenu());
    // A folder row gets Explorer and the command prompt instead of the file entries.
    EXPECT_EQ(visibleOpenIn(menu.get()), (std::vector<UINT>{ID_OPEN_IN_EXPLORER, ID_OPEN_COMMAND_PROMPT}));
    EXPECT_FALSE(offers(menu.get(), ID_PASTE));
    select(u"notes.txt");
    list->OnCommand(ID_COPY);
    // Copy puts the selected hit's Windows path on the clipboard as a path list, marked as a copy
    // rather than a cut.
    ASSERT_NE(ClipboardPaths(), nullptr);
    EXPECT_EQ(ClipboardPaths()->paths, std::vector<std::u16string>{Place("notes.txt")});
    EXPECT_FALSE(ClipboardIsCut());
    select(u"target-folder");
    menu.reset(list->BuildContextMenu());
    EXPECT_TRUE(offers(menu.get(), ID_PASTE));

    list->ListWidget()->selectAll();
    menu.reset(list->BuildContextMenu());
    // With several rows selected, the first entry opens them all.
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("&Open selected"));
    list->ListWidget()->clearSelection();
    // With nothing selected, no menu is built.
    EXPECT_EQ(list->BuildContextMenu(), nullptr);
}

TEST_F(SearchWindow, DeleteKeepsTheRowsAndPasteCopiesIntoTheFolderRow)
{
    MakeFile("ops-doomed.txt", "bye");
    MakeFile("ops-source.txt", "copy me");
    MakeFolder("ops-target");
    CSearchManager* window = Open(u"ops-");
    WaitUntilFinished(window);
    CSearchBrowser* list = window->listView;
    ASSERT_EQ(list->RowCount(), 3);
    const auto select = [list](const std::u16string& name) {
        list->ListWidget()->clearSelection();
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->job.results[row]->name == name)
                list->ListWidget()->selectionModel()->select(list->ListWidget()->model()->index(row, 0),
                                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };

    select(u"ops-source.txt");
    list->OnCommand(ID_COPY);
    select(u"ops-target");
    list->OnCommand(ID_PASTE);
    // The paste may finish after OnCommand returns, so the test waits for the copy to appear. The
    // source file must stay in place.
    Pump([&] { return fs::exists(Host("ops-target/ops-source.txt")); });
    EXPECT_TRUE(fs::exists(Host("ops-target/ops-source.txt")));
    EXPECT_TRUE(fs::exists(Host("ops-source.txt")));

    select(u"ops-doomed.txt");
    QString question;
    // The zero-delay timer fires inside the confirmation box's own event loop, which
    // OnCommand(ID_DELETE) opens. That is how the box gets answered with Yes.
    QTimer::singleShot(0, [&] { question = AnswerNextBox(QMessageBox::Yes); });
    list->OnCommand(ID_DELETE);
    EXPECT_EQ(question, QStringLiteral("Are you sure you want to permanently delete the selected item?"));
    Pump([&] { return !fs::exists(Host("ops-doomed.txt")); });
    EXPECT_FALSE(fs::exists(Host("ops-doomed.txt")));
    // The deleted file's row stays in the list; deletion does not remove hits.
    EXPECT_EQ(list->RowCount(), 3);
}

TEST_F(SearchWindow, DraggingAHitHandsItToOtherProgramsAsAUriList)
{
    MakeFile("dragged hit.txt", "x");
    CSearchManager* window = Open(u"dragged");
    WaitUntilFinished(window);
    CSearchBrowser* list = window->listView;
    ASSERT_EQ(list->RowCount(), 1);
    QAbstractItemView* view = list->ListWidget();
    QWidget* viewport = view->viewport();
    const QPoint start = view->visualRect(view->model()->index(0, 0)).center();
    // A 40-pixel move goes past the drag distance, so the press followed by the move starts a
    // drag.
    const QPoint end = start + QPoint(40, 40);
    QMouseEvent press(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);

    // The drag is over once nobody takes it; its data stays until it is deleted later.
    auto* drag = view->findChild<QDrag*>();
    ASSERT_NE(drag, nullptr);
    // The space in the host path is written as %20, and the single entry ends with CRLF.
    EXPECT_EQ(drag->mimeData()->data(QStringLiteral("text/uri-list")).toStdString(),
              "file://" + Host("dragged%20hit.txt").string() + "\r\n");
}

TEST_F(SearchWindow, RenameSelectsTheNameBeforeTheExtensionAndRefusesSlashes)
{
    MakeFile("report.txt", "x");
    CSearchManager* window = Open(u"report");
    WaitUntilFinished(window);
    CSearchBrowser* list = window->listView;
    ASSERT_EQ(list->RowCount(), 1);
    list->ListWidget()->selectionModel()->select(list->ListWidget()->model()->index(0, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The window is shown and activated before the rename so that the in-place editor can be
    // opened on the row.
    window->show();
    window->activateWindow();
    list->OnCommand(ID_RENAME);
    QLineEdit* editor = nullptr;
    Pump(
        [&] {
            editor = list->ListWidget()->findChild<QLineEdit*>();
            // The editor may open later, so the wait lasts until it exists and has selected the
            // name without ".txt".
            return editor && editor->selectedText() == QStringLiteral("report");
        },
        5000);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("report"));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape closes the editor without renaming. The rename checks below go through the model
    // directly.
    QApplication::sendEvent(editor, &escape);

    const QModelIndex name = list->ListWidget()->model()->index(0, 0);
    // A slash would leave the folder; a backslash is a character a Linux name may hold.
    EXPECT_FALSE(list->ListWidget()->model()->setData(name, QStringLiteral("sub/report.txt"), Qt::EditRole));
    // The problem box appears only after setData has returned false, so it is this helper's pump
    // that lets the box open and then answers it.
    const QString boxText = AnswerNextBox();
    EXPECT_TRUE(boxText.startsWith(QStringLiteral("There was a problem while trying to rename the selected item:")))
        << boxText.toStdString();
    // The refused rename leaves the file under its old name.
    EXPECT_TRUE(fs::exists(Host("report.txt")));

    EXPECT_TRUE(list->ListWidget()->model()->setData(name, QStringLiteral("summary.txt"), Qt::EditRole));
    // A successful rename changes the hit's name in job.results as well as the file on disk.
    EXPECT_EQ(std::u16string(list->job.results[0]->name), u"summary.txt");
    EXPECT_TRUE(fs::exists(Host("summary.txt")));
}

TEST_F(SearchWindow, RenameActsOnTheHitItBeganOnEvenAfterAReSort)
{
    MakeFile("alpha-resort.txt", "a");
    MakeFile("beta-resort.txt", "b");
    CSearchManager* window = Open(u"resort");
    WaitUntilFinished(window);
    CSearchBrowser* list = window->listView;
    ASSERT_EQ(list->RowCount(), 2);
    // The first sort by name puts alpha in row 0, which is the row selected for the rename.
    list->SortBy(0);
    ASSERT_EQ(std::u16string(list->job.results[0]->name), u"alpha-resort.txt");
    list->ListWidget()->selectionModel()->select(list->ListWidget()->model()->index(0, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    window->show();
    list->OnCommand(ID_RENAME);
    QLineEdit* editor = list->ListWidget()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("gamma-resort.txt"));

    // The hits swap rows under the open editor.
    list->SortBy(0);
    ASSERT_EQ(std::u16string(list->job.results[0]->name), u"beta-resort.txt");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    Pump([] { return false; }, 50);
    EXPECT_TRUE(fs::exists(Host("gamma-resort.txt")));
    EXPECT_TRUE(fs::exists(Host("beta-resort.txt")));
    EXPECT_FALSE(fs::exists(Host("alpha-resort.txt")));
    // The new name lands on the hit where the edit began, now in row 1, not on the hit that row 0
    // holds after the re-sort.
    EXPECT_EQ(std::u16string(list->job.results[1]->name), u"gamma-resort.txt");
}

TEST_F(SearchWindow, DialogRefusesBlankFieldsWithBalloonsAndFillsEveryDrive)
{
    CSearchDlg* dialog = OpenSearchDialog(u"", u"", true);
    // An empty look-in is filled with every drive in the table, joined by "|". The third argument
    // ticks the contents box.
    EXPECT_EQ(dialog->lookInEdit->text(), QStringLiteral("C:|D:"));
    EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_CONTENTS_CHECK));

    dialog->searchForEdit->setText(QStringLiteral("   "));
    QPointer<CSearchDlg> guard(dialog);
    GetDlgItemAs<QAbstractButton>(dialog, IDOK)->click();
    // A refused search keeps the dialog alive, so the guard must still hold it.
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("You must enter some text to search for.")));
    EXPECT_TRUE(ShowsTheErrorIcon()) << "a balloon tip leads with the error icon";
    EXPECT_EQ(dialog->focusWidget(), dialog->searchForEdit);
    // The blank text is left in place as typed, not trimmed.
    EXPECT_EQ(dialog->searchForEdit->text(), QStringLiteral("   "));

    dialog->searchForEdit->setText(QStringLiteral("x"));
    // A tab counts as blank, just as spaces do.
    dialog->lookInEdit->setText(QStringLiteral(" \t "));
    GetDlgItemAs<QAbstractButton>(dialog, IDOK)->click();
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("You must enter a location to begin searching.")));
    EXPECT_EQ(dialog->focusWidget(), dialog->lookInEdit);
}

TEST_F(SearchWindow, DialogSearchOpensAWindowWithTheSplitPlaces)
{
    CSearchDlg* dialog = OpenSearchDialog(u"  report ", u"C:", false);
    // Empty pieces between bars are dropped and trailing backslashes are cut. A trailing space is
    // kept, as in "D:\a b ".
    dialog->lookInEdit->setText(QStringLiteral("|C:\\Data\\\\||D:\\a b |"));
    CSearchManager* window = SearchFrom(dialog);
    ASSERT_NE(window, nullptr);
    // The search text is trimmed before it appears in the title.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Search results for report"));
    EXPECT_EQ(window->lookIn->paths, (std::vector<std::u16string>{u"C:\\Data", u"D:\\a b "}));
    EXPECT_FALSE(window->searchContents);
    EXPECT_FALSE(Enabled(window, ID_GO_BACK));

    // Advanced Search reopens the dialog on this search and leaves the window open.
    window->RouteCommand(ID_ADVANCED_SEARCH);
    CSearchDlg* again = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<CSearchDlg*>(top); found && found->isVisible())
            again = found;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->searchForEdit->text(), QStringLiteral("report"));
    // Advanced Search rebuilds the look-in field from the window's places, joined by "|" with no
    // empty pieces.
    EXPECT_EQ(again->lookInEdit->text(), QStringLiteral("C:\\Data|D:\\a b "));
    EXPECT_FALSE(IsDlgButtonChecked(again, IDC_CONTENTS_CHECK));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SearchWindow, LookInShowsAndTakesTheRealCharactersOfNamesAndDesktopPlaces)
{
    // The folder name holds characters that Windows does not allow in names. DecodeHostName gives
    // the Windows-side name of the host folder.
    const std::string odd = "a?b:c*d\"e<f>g";
    MakeFile(odd + "/hit.txt");
    const std::u16string place = Place() + u"\\" + DecodeHostName(odd);

    CSearchDlg* dialog = OpenSearchDialog(u"hit", place, false);
    // The field shows the host's own characters, not the decoded ones.
    EXPECT_EQ(dialog->lookInEdit->text(), QString::fromStdString(Windows("") + "\\" + odd));
    CSearchManager* window = SearchFrom(dialog);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lookIn->paths, std::vector<std::u16string>{place});

    // The same folder typed as a host path, and beside it the test's folder by its drive path.
    dialog = OpenSearchDialog(u"hit", u"", false);
    // A host path with a trailing slash and the test's folder given as a C: path are both accepted
    // in one field, split at the bar.
    dialog->lookInEdit->setText(QString::fromStdString(Host(odd).string() + "/|" + Windows("")));
    window = SearchFrom(dialog);
    ASSERT_NE(window, nullptr);
    // The host path turns into the same Windows place as before, and the places keep the order in
    // which they were typed.
    EXPECT_EQ(window->lookIn->paths, (std::vector<std::u16string>{place, Place()}));
}

} // namespace
} // namespace search_test
