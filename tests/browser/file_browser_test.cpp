// The file browser on real folders listed by the real workers.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

#include "browser_fixture.h"
#include "model/list_column.h"
#include "platform/ui/app_messages.h"
#include "platform/ui/window_count.h"
#include "platform/ui/window_messages.h"
#include "resources/resource_ids.h"

namespace browser_test {
namespace {

// Each test gets a new browser, shown at 640 by 480, with hidden files off, folders opening in
// place, the icon view and an empty recent list; all tests share one temporary drive C:, so each
// test makes its own folder names.
class FileBrowserTest : public BrowserFixture {};

TEST_F(FileBrowserTest, HistoryGrowsAndLosesItsForwardEntriesOnANewPlace)
{
    const auto one = MakeFolder("h1", {});
    const auto two = MakeFolder("h2", {});
    const auto three = MakeFolder("h3", {});
    EXPECT_FALSE(browser->CanGoBack());
    // Three loads of three different folders give three entries, with the index on the last of
    // them.
    Show(one);
    Show(two);
    Show(three);
    ASSERT_EQ(browser->history.size(), 3u);
    EXPECT_EQ(browser->historyIndex, 2);
    EXPECT_TRUE(browser->CanGoBack());
    EXPECT_FALSE(browser->CanGoForward());

    browser->GoBack();
    WaitShown();
    browser->GoBack();
    WaitShown();
    EXPECT_EQ(browser->path, one);
    EXPECT_EQ(browser->historyIndex, 0);
    EXPECT_FALSE(browser->CanGoBack());
    EXPECT_TRUE(browser->CanGoForward());
    // This third GoBack starts no request, so generation stays where the five earlier loads left
    // it.
    browser->GoBack(); // nothing before the first entry
    EXPECT_EQ(browser->generation, 4);

    browser->GoForward();
    WaitShown();
    EXPECT_EQ(browser->path, two);

    // Somewhere new from the middle drops every forward entry.
    Show(three + u"..\\");
    // The history was [one, two, three] with the index at 1; the new place cuts it to [one, two]
    // and appends, so it has three entries again, with the new place last.
    ASSERT_EQ(browser->history.size(), 3u);
    EXPECT_EQ(browser->history[2].path, three + u"..\\");
    EXPECT_FALSE(browser->CanGoForward());
    browser->GoForward(); // nothing after the last entry
    EXPECT_FALSE(browser->loading);

    // The same place again is a reload: no new entry.
    Show(three + u"..\\");
    // The path is the same string as the current entry's, so the browser lists the folder again in
    // that entry.
    EXPECT_EQ(browser->history.size(), 3u);

    // The frame heard of every navigation, and the recent list took history moves too.
    ASSERT_FALSE(frame.navigations.empty());
    EXPECT_EQ(frame.navigations.back().kind, LocationKind::Folder);
    EXPECT_EQ(frame.navigations.back().path, three + u"..\\");
    // The newest place comes first; the GoForward to two came before it, so two is second.
    EXPECT_EQ(appState.recentLocations[0].path, three + u"..\\");
    EXPECT_EQ(appState.recentLocations[1].path, two);
}

TEST_F(FileBrowserTest, StaleResultIsRefusedAndTheLoadingRowStays)
{
    const auto one = MakeFolder("s1", {"a"});
    const auto two = MakeFolder("s2", {"b", "c"});
    Show(one);
    // No wait here, so the browser is caught between the request and its result.
    browser->Navigate(two, LocationKind::Folder, false);

    // The loading state: one "Loading..." row in a disabled view, and the title says so.
    QAbstractItemModel* model = browser->ListWidget()->model();
    EXPECT_TRUE(browser->loading);
    EXPECT_FALSE(browser->ListWidget()->isEnabled());
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "Loading...");
    EXPECT_EQ(frame.titles.back(), u"Loading...");

    // A result for the previous request is answered 0 and changes nothing.
    auto stale = std::make_unique<FileList>();
    stale->Add(FileDetail{});
    // generation - 1 is the number of the request for one, so the result is answered 0; the test
    // keeps the list in its unique_ptr.
    EXPECT_EQ(SendMessageW(browser->Window(), WM_LISTING_RESULT, static_cast<WPARAM>(browser->generation - 1),
                           PointerParam(stale.get())),
              0);
    EXPECT_TRUE(browser->loading);
    EXPECT_EQ(model->rowCount(), 1);

    // The real result, sent under the current generation, replaces the loading row.
    WaitShown();
    EXPECT_TRUE(browser->ListWidget()->isEnabled());
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "b");
    // The title is the folder's own name, without the drive or the trailing backslash.
    EXPECT_EQ(frame.titles.back(), u"s2");
}

TEST_F(FileBrowserTest, FocusedRowComesBackByIndexOnlyThroughHistory)
{
    const auto one = MakeFolder("f1", {"a", "b", "c", "sub/"});
    const auto two = MakeFolder("f2", {"x", "y"});
    Show(one);
    // Rows are sub, a, b, c, so row 2 below is "b".
    ASSERT_EQ(RowName(0), u"sub"); // folders first
    // Gaining the keyboard focus puts it on no row by itself.
    QApplication::setActiveWindow(browser.get());
    browser->ListWidget()->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return browser->ListWidget()->hasFocus(); }));
    EXPECT_EQ(browser->FocusedRow(), -1);
    QItemSelectionModel* selection = browser->ListWidget()->selectionModel();
    QAbstractItemModel* model = browser->ListWidget()->model();
    selection->setCurrentIndex(model->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    Show(two);
    // Leaving the folder stored its current row, 2, in the entry left behind.
    EXPECT_EQ(browser->history[0].focusedItem, 2);
    EXPECT_TRUE(browser->SelectedRows().empty());
    selection->setCurrentIndex(model->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    // A reload clears the selection; this entry has no row remembered.
    ASSERT_TRUE(browser->OnCommand(static_cast<int>(ID_REFRESH)));
    WaitShown();
    EXPECT_TRUE(browser->SelectedRows().empty());
    EXPECT_EQ(browser->history.size(), 2u);

    browser->GoBack();
    WaitShown();
    // Going back to the entry brings row 2 back as both current and selected.
    EXPECT_EQ(browser->FocusedRow(), 2);
    EXPECT_EQ(browser->SelectedRows(), std::vector<int>{2});

    // By index alone: after the folder shrinks, the row beyond its end is not chosen.
    Show(two);
    // Both files go while f2 is shown, so going back lists f1 as sub and c alone: rows 0 and 1,
    // and the remembered row 2 lies beyond the end.
    fs::remove(root / "c" / "f1" / "a");
    fs::remove(root / "c" / "f1" / "b");
    browser->GoBack();
    WaitShown();
    EXPECT_TRUE(browser->SelectedRows().empty());
}

// Each GoUp drops one folder level; above a drive root comes the Computer place, whose path is
// empty.
TEST_F(FileBrowserTest, UpClimbsToTheDriveRootAndThenToComputer)
{
    MakeFolder("u1/inner", {});
    Show(u"C:\\u1\\inner\\");
    browser->GoUp();
    WaitShown();
    EXPECT_EQ(browser->kind, LocationKind::Folder);
    EXPECT_EQ(browser->path, u"C:\\u1\\");
    browser->GoUp();
    WaitShown();
    EXPECT_EQ(browser->path, u"C:\\");
    browser->GoUp();
    WaitShown();
    EXPECT_EQ(browser->kind, LocationKind::Computer);
    EXPECT_EQ(browser->path, u"");
    EXPECT_EQ(frame.titles.back(), u"Computer");
    EXPECT_FALSE(browser->CanGoUp());
    const int generation = browser->generation;
    browser->GoUp();
    EXPECT_EQ(browser->generation, generation);
    EXPECT_EQ(browser->history.size(), 4u);
}

TEST_F(FileBrowserTest, HeaderClicksSortAndShowTheArrowInBothViews)
{
    const auto folder = MakeFolder("sort", {"b.txt", "A.txt", "dir/"});
    // 5000 bytes makes big.bin far larger than the other files, which each hold their own name.
    std::ofstream(root / "c" / "sort" / "big.bin") << std::string(5000, 'x');
    Show(folder);
    EXPECT_EQ(RowName(0), u"dir");
    EXPECT_EQ(RowName(1), u"A.txt");

    auto* details = browser->findChild<QTableView*>();
    ASSERT_NE(details, nullptr);
    QHeaderView* header = details->horizontalHeader();
    // Presses and releases the left button at the middle of the section, in viewport coordinates,
    // as a user's click would.
    const auto click = [&](QHeaderView* h, int section) {
        const QPoint at(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, h->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, h->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(h->viewport(), &press);
        QApplication::sendEvent(h->viewport(), &release);
    };

    browser->SetViewMode(ViewMode::Details);
    QItemSelectionModel* selection = browser->ListWidget()->selectionModel();
    selection->select(browser->ListWidget()->model()->index(0, 0),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    click(header, 0); // the window starts sorted by name, so this reverses it
    EXPECT_FALSE(browser->sortAscending);
    // The selection stays at its row, whatever record moved there.
    EXPECT_EQ(browser->SelectedRows(), std::vector<int>{0});
    // Descending reverses the whole order, folders included: big.bin, b.txt, A.txt, then dir in
    // row 3.
    EXPECT_EQ(RowName(0), u"big.bin");
    EXPECT_EQ(RowName(3), u"dir");
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // In the icon view the header sits above the icons and sorts the same way.
    browser->SetViewMode(ViewMode::Icons);
    QHeaderView* iconHeader = nullptr;
    for (auto* candidate : browser->findChildren<QHeaderView*>())
        if (candidate != header && candidate->orientation() == Qt::Horizontal)
            iconHeader = candidate;
    ASSERT_NE(iconHeader, nullptr);
    EXPECT_TRUE(iconHeader->isVisible());
    // Section 1 is Size; a click on a new column sorts ascending, so the folder with no size comes
    // first and the 5000-byte file last.
    click(iconHeader, 1);
    EXPECT_EQ(browser->sortColumn, 1);
    EXPECT_TRUE(browser->sortAscending);
    EXPECT_EQ(RowName(0), u"dir");
    EXPECT_EQ(RowName(3), u"big.bin");
    // Both views show one sort indicator, so the details header reflects the click made in the
    // icon header.
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(iconHeader->sortIndicatorOrder(), Qt::AscendingOrder);

    // Widths and column order set in one view hold in the other.
    iconHeader->resizeSection(2, 160);
    iconHeader->moveSection(3, 0);
    EXPECT_EQ(header->sectionSize(2), 160);
    EXPECT_EQ(header->logicalIndex(0), 3);
    header->moveSection(0, 3);
    EXPECT_EQ(iconHeader->logicalIndex(3), 3);

    // The "Sort by" commands do the same; the key survives navigation.
    ASSERT_TRUE(browser->OnCommand(static_cast<int>(ID_SORT_BY_SIZE)));
    EXPECT_FALSE(browser->sortAscending);
    EXPECT_EQ(RowName(0), u"big.bin");
    // The sort column and order belong to the browser, not to the folder, so the next listing is
    // sorted by size descending too.
    Show(folder + u"dir\\");
    EXPECT_EQ(browser->sortColumn, 1);
    EXPECT_FALSE(browser->sortAscending);
}

TEST_F(FileBrowserTest, AHeadingClickedWhileListingSortsTheListThatArrives)
{
    // Each file holds its own name, so the longer name is the larger file.
    const auto folder = MakeFolder("sortwhilelisting", {"a_longer_name.txt", "b.txt"});
    browser->Navigate(folder, LocationKind::Folder, false);
    ASSERT_TRUE(browser->loading);
    // The heading is chosen while the listing is still on its way, yet the key must hold for the
    // rows that arrive.
    browser->SortBy(SizeColumn);
    WaitShown();
    EXPECT_EQ(browser->sortColumn, SizeColumn);
    EXPECT_TRUE(browser->sortAscending);
    // b.txt holds 5 bytes and a_longer_name.txt holds 17, so ascending by size puts b.txt first.
    EXPECT_EQ(RowName(0), u"b.txt");
    EXPECT_EQ(RowName(1), u"a_longer_name.txt");
}

TEST_F(FileBrowserTest, ColumnsAndTheirTexts)
{
    const auto folder = MakeFolder("cols", {"note.txt", "sub/"});
    Show(folder);
    QAbstractItemModel* model = browser->ListWidget()->model();
    const char* const headings[] = {"Name", "Size", "Date Modified", "Type"};
    // Pixel widths of the details view's columns in the same order as the headings.
    const int widths[] = {175, 100, 125, 125};
    QHeaderView* header = browser->findChild<QTableView*>()->horizontalHeader();
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString(), headings[column]);
        EXPECT_EQ(header->sectionSize(column), widths[column]);
    }
    // A folder shows no size; a drive in Computer shows its size but no date.
    const struct {
        LocationKind kind;
        std::u16string row;
        const char* size;     // null: some size, as the drive's capacity has it
        qsizetype dateLength; // "YYYY-MM-DD hh:mm"
    } rows[] = {
        {LocationKind::Folder, u"note.txt", "8 bytes", 16},
        {LocationKind::Folder, u"sub", "", 16},
        {LocationKind::Computer, u"C:", nullptr, 0},
    };
    for (const auto& c : rows) {
        // The Computer place is reached by the Computer kind with an empty path.
        Show(c.kind == LocationKind::Folder ? folder : u"", c.kind);
        int row = 0;
        // Finds the row by name, since folders first and the drives' order decide where it lands.
        while (row < model->rowCount() && RowName(row) != c.row)
            ++row;
        ASSERT_LT(row, model->rowCount()) << QString::fromStdU16String(c.row).toStdString();
        const QString size = model->data(model->index(row, 1)).toString();
        // note.txt holds its own name, eight characters, hence "8 bytes".
        if (c.size)
            EXPECT_EQ(size, QString::fromLatin1(c.size));
        else
            EXPECT_FALSE(size.isEmpty());
        EXPECT_EQ(model->data(model->index(row, 2)).toString().size(), c.dateLength);
    }
    // Row 0 of the last listing, the Computer place, is enough to show the Size column is
    // right-aligned.
    EXPECT_EQ(model->data(model->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
}

TEST_F(FileBrowserTest, HiddenItemsAreDimmed)
{
    const auto folder = MakeFolder("hidden", {".secret", "plain"});
    // Listing hidden items is needed, or ".secret" would not appear at all to be dimmed.
    appState.showHiddenFiles = true;
    Show(folder);
    QAbstractItemModel* model = browser->ListWidget()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(RowName(0), u".secret");
    // Only the hidden row gets a foreground color; the plain row leaves the role unset and takes
    // the view's default.
    EXPECT_TRUE(model->data(model->index(0, 0), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model->data(model->index(1, 0), Qt::ForegroundRole).isValid());
}

TEST_F(FileBrowserTest, ListingErrorOnTheFirstPlaceShowsTheBoxAndClosesTheWindow)
{
    QString text;
    QString caption;
    // The handler is set before navigating, because the error box runs its own event loop and the
    // test regains control only after it closes.
    test_support::WhenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        caption = box->windowTitle();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
    });
    browser->Navigate(u"C:\\no such folder\\", LocationKind::Folder, false);
    // With no earlier place to return to, the browser asks the frame to close the window.
    ASSERT_TRUE(PumpUntil([&] { return frame.closeRequests == 1; }));
    EXPECT_EQ(caption, "Error");
    EXPECT_TRUE(text.startsWith("There was a problem while trying to access the requested location:\n\n"))
        << text.toStdString();
    // The fixed opening with its two line breaks is 68 characters, so anything over 70 needs the
    // system's message after it.
    EXPECT_GT(text.size(), 70); // the system's text follows
}

TEST_F(FileBrowserTest, ListingErrorOnALaterPlaceGoesBackOneStep)
{
    const auto good = MakeFolder("good", {"kept"});
    Show(good);
    test_support::WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    browser->Navigate(u"C:\\vanished\\", LocationKind::Folder, false);
    // The failed place is the second request; the browser lists good again and ends at history
    // index 0.
    ASSERT_TRUE(PumpUntil([&] { return browser->path == good && !browser->loading; }));
    EXPECT_EQ(frame.closeRequests, 0);
    EXPECT_EQ(browser->historyIndex, 0);
    EXPECT_EQ(RowName(0), u"kept");
}

TEST_F(FileBrowserTest, AChangedLocalFolderReloadsByItself)
{
    const auto folder = MakeFolder("watched", {"first"});
    Show(folder);
    // A watch on the local folder is set up once it is listed.
    ASSERT_NE(browser->changeHandle, INVALID_HANDLE_VALUE);
    std::ofstream(root / "c" / "watched" / "second") << "new";
    // Up to 8000 ms for the change to be noticed and the folder listed again with both files.
    EXPECT_TRUE(PumpUntil([&] { return !browser->loading && browser->fileList->GetSize() == 2; }, 8000));
    // A reload started by the watch adds no history entry.
    EXPECT_EQ(browser->history.size(), 1u);
}

TEST_F(FileBrowserTest, DeleteActsOnTheRowsSelectedWhenAskedEvenAfterAReloadEmptiedTheSelection)
{
    const auto folder = MakeFolder("work", {"apple.txt", "banana.txt", "cherry.txt"});
    Show(folder);
    ASSERT_NE(browser->changeHandle, INVALID_HANDLE_VALUE);
    QAbstractItemView* list = browser->ListWidget();
    list->selectionModel()->select(list->model()->index(1, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(browser->SelectedRows(), std::vector<int>{1});
    ASSERT_EQ(RowName(1), u"banana.txt");

    // While "Confirm Delete" is open a file appears; the watch reloads the folder, which
    // clears the selection, and only then does the user answer Yes.
    bool reloaded = false;
    // The handler runs inside the Confirm Delete box's own event loop, so the file added here is
    // seen and the folder relisted while the question is still open.
    test_support::WhenModal<QMessageBox>([&](QMessageBox* box) {
        const int generation = browser->generation;
        std::ofstream(root / "c" / "work" / "arrived.txt") << "new";
        reloaded = PumpUntil([&] { return browser->generation > generation && !browser->loading; }, 8000);
        box->button(QMessageBox::Yes)->click();
    });
    // The command may open windows of its own; waiting until the count returns to this value lets
    // the delete finish before the files are checked.
    const int windows = openWindowCount;
    ASSERT_TRUE(browser->OnCommand(ID_DELETE));
    ASSERT_TRUE(reloaded);
    EXPECT_TRUE(browser->SelectedRows().empty());
    ASSERT_TRUE(PumpUntil([&] { return openWindowCount == windows; }));

    // banana.txt, the row selected when Delete was asked, goes although the reload emptied the
    // selection first.
    EXPECT_FALSE(fs::exists(root / "c" / "work" / "banana.txt"));
    for (const char* kept : {"apple.txt", "cherry.txt", "arrived.txt"})
        EXPECT_TRUE(fs::exists(root / "c" / "work" / kept)) << kept;
}

TEST_F(FileBrowserTest, AReloadKeepsTheScrollPosition)
{
    std::vector<std::string> names;
    // item1000 to item1299 all have four digits, so name order and number order match.
    for (int i = 0; i < 300; ++i)
        names.push_back("item" + std::to_string(1000 + i));
    const auto folder = MakeFolder("scrolled", names);
    browser->SetViewMode(ViewMode::Details);
    Show(folder);
    QScrollBar* bar = browser->ListWidget()->verticalScrollBar();
    // The scroll range appears only once the view has laid out its rows.
    ASSERT_TRUE(PumpUntil([&] { return bar->maximum() > 100; }));
    bar->setValue(bar->maximum() / 2);
    const int position = bar->value();

    ASSERT_TRUE(browser->OnCommand(static_cast<int>(ID_REFRESH)));
    // The view lays out its one "Loading..." row, as it does whenever a listing takes a
    // moment, which takes the scroll range away.
    browser->ListWidget()->doItemsLayout();
    WaitShown();
    EXPECT_EQ(bar->value(), position);

    // Going somewhere else and back starts at the top.
    Show(MakeFolder("elsewhere", {}));
    browser->GoBack();
    WaitShown();
    // A history move counts as a new place, so it starts at the top; only a reload keeps the
    // position.
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(FileBrowserTest, TypingSelectsTheFirstMatchingRowFromTheFocus)
{
    const auto folder = MakeFolder("typing", {"apple", "banana", "berry", "cherry"});
    Show(folder);
    QAbstractItemView* view = browser->ListWidget();
    // Rows are apple, banana, berry, cherry; "b" first matches banana in row 1.
    view->keyboardSearch("b");
    EXPECT_EQ(browser->SelectedRows(), std::vector<int>{1});
    view->keyboardSearch("e"); // continues the text: "be"
    EXPECT_EQ(browser->SelectedRows(), std::vector<int>{2});
    view->keyboardSearch("z"); // "bez" matches nothing: the selection stays
    EXPECT_EQ(browser->SelectedRows(), std::vector<int>{2});
}

TEST_F(FileBrowserTest, OpeningSeveralFoldersGivesEachANewWindow)
{
    // Installs the opener before any open happens; the list it returns collects the new browsers.
    std::vector<std::unique_ptr<CFileBrowser>>& opened = RecordNewWindows();
    const auto folder = MakeFolder("open", {"d1/", "d2/", "d3/", "file.txt"});
    Show(folder);
    QItemSelectionModel* selection = browser->ListWidget()->selectionModel();
    QAbstractItemModel* model = browser->ListWidget()->model();
    // Rows 0 to 2 are the folders d1, d2 and d3, which sort before file.txt.
    selection->select(QItemSelection(model->index(0, 0), model->index(2, 0)),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(browser->ListWidget(), &enter);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0]->path, folder + u"d1\\");
    EXPECT_EQ(opened[2]->path, folder + u"d3\\");
    // Opening several folders leaves this browser where it was.
    EXPECT_EQ(browser->path, folder);

    // One folder opens in place, unless the preference asks for windows.
    selection->select(model->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    browser->OpenSelected(false);
    EXPECT_EQ(browser->path, folder + u"d2\\");
    EXPECT_EQ(opened.size(), 3u);
    WaitShown();
    browser->GoBack();
    WaitShown();
    // With the preference set, even one folder opens in a new window instead of in place.
    appState.openInNewWindow = true;
    selection->select(model->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    browser->OpenSelected(false);
    EXPECT_EQ(opened.size(), 4u);
    EXPECT_EQ(browser->path, folder);

    // Removes the opener and waits for each new browser's listing before destroying it.
    ForgetNewWindows(opened);
}

TEST_F(FileBrowserTest, MouseGestureAndExtraButtonsMoveThroughHistory)
{
    const auto one = MakeFolder("g1", {});
    const auto two = MakeFolder("g2", {});
    Show(one);
    Show(two);
    QWidget* viewport = browser->ListWidget()->viewport();
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // A gesture is a middle-button press, a move halfway and a release; gestureActive is set only
    // between press and release.
    const auto gesture = [&](QPoint from, QPoint to) {
        send(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::MiddleButton);
        EXPECT_TRUE(browser->gestureActive);
        send(QEvent::MouseButtonRelease, to, Qt::MiddleButton, Qt::NoButton);
        EXPECT_FALSE(browser->gestureActive);
    };

    // From (300,100) to (100,110): 200 pixels left against 10 down, a leftward stroke.
    gesture({300, 100}, {100, 110}); // leftwards: Back
    WaitShown();
    EXPECT_EQ(browser->path, one);
    // From (100,100) to (200,200): equal moves across and down give no direction.
    gesture({100, 100}, {200, 200}); // diagonal: nothing
    EXPECT_EQ(browser->path, one);
    send(QEvent::MouseButtonPress, {50, 50}, Qt::ForwardButton, Qt::ForwardButton);
    WaitShown();
    EXPECT_EQ(browser->path, two);
    send(QEvent::MouseButtonPress, {50, 50}, Qt::BackButton, Qt::BackButton);
    WaitShown();
    EXPECT_EQ(browser->path, one);
    // From (100,300) to (110,100): mostly upward, so the browser goes up from g1 to C:\.
    gesture({100, 300}, {110, 100}); // upwards: Up
    WaitShown();
    EXPECT_EQ(browser->path, u"C:\\");
    gesture({100, 100}, {110, 300}); // downwards: Computer
    WaitShown();
    EXPECT_EQ(browser->kind, LocationKind::Computer);
}

TEST_F(FileBrowserTest, CommandsForPlacesAndTheFrame)
{
    const auto folder = MakeFolder("cmd", {});
    Show(folder);
    ASSERT_TRUE(browser->OnCommand(static_cast<int>(ID_GO_COMPUTER)));
    WaitShown();
    EXPECT_EQ(browser->kind, LocationKind::Computer);
    ASSERT_TRUE(browser->OnCommand(static_cast<int>(ID_RECENT_FIRST)));
    WaitShown();
    EXPECT_EQ(browser->path, folder);
    // ID_RECENT_FIRST + 5 names a recent entry that does not exist; the command is still handled
    // but starts no load.
    EXPECT_TRUE(browser->OnCommand(static_cast<int>(ID_RECENT_FIRST + 5))); // no such entry: nothing
    EXPECT_FALSE(browser->loading);

    // A kind no listing serves is refused outright rather than left loading forever.
    appState.bookmarkList = {Location(static_cast<LocationKind>(12), u";X")};
    ASSERT_TRUE(browser->OnCommand(static_cast<int>(ID_BOOKMARK_FIRST)));
    EXPECT_FALSE(browser->loading);
    EXPECT_EQ(browser->path, folder);
    appState.bookmarkList.clear();

    ASSERT_TRUE(browser->OnCommand(static_cast<int>(IDC_ADDRESS_EDIT)));
    ASSERT_TRUE(browser->OnCommand(static_cast<int>(IDC_SEARCH_BOX)));
    ASSERT_TRUE(PumpUntil([&] { return frame.showRequests.size() == 2; }));
    // The frame receives the two control ids in the order the commands were given.
    EXPECT_EQ(frame.showRequests, (std::vector<int>{59394, 59395}));
    // An id the browser does not know is not handled, so OnCommand returns false.
    EXPECT_FALSE(browser->OnCommand(12345));
}

} // namespace
} // namespace browser_test
