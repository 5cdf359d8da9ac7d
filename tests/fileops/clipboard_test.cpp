/*
 * Tests pasting, copying and dragging in the file browser. PasteDestination and SelectedPaths are
 * checked first on hand-built FileLists, with no window. The BrowserCommands fixture then drives
 * real CFileBrowser windows: it navigates, selects rows, sends cut, paste and delete commands, and
 * answers their modal questions through WhenModal handlers registered beforehand. After each
 * command, a test pumps events until openWindowCount is back at its earlier value before checking
 * the disk. Drag tests send raw mouse events to the list viewport and inspect the override cursor,
 * floating drag images and the QDrag's MIME data.
 */
#include <QAbstractItemView>
#include <QDrag>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <filesystem>

#include <gtest/gtest.h>

#include "browser/file_browser.h"
#include "browser/selected_paths.h"
#include "fileop_test_support.h"
#include "fileops/file_op_question_dlgs.h"
#include "model/file_list.h"
#include "model/path_list_ref.h"
#include "platform/ui/window_count.h"
#include "resources/dialogs/file_op_error_dialog.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"
#include "support/test_app.h"
#include "views/clipboard.h"

namespace fs = std::filesystem;
using test_support::PumpFor;
using test_support::PumpUntil;
using test_support::TestApp;
using test_support::WhenModal;

namespace {

// Builds a value-initialised FileDetail, so every field other than the name and attributes is
// zero.
FileDetail Item(const char16_t* name, DWORD attributes = 0)
{
    FileDetail item{};
    item.name = name;
    item.attributes = attributes;
    return item;
}

TEST(PasteDestination, DependsOnThePlaceAndTheSelection)
{
    // A drive record is found by its letter; its name is for people.
    FileList drives;
    // The name includes a label, so only driveLetter can give the destination C:\.
    FileDetail system = Item(u"C: [System]");
    system.driveLetter = u'C';
    drives.Add(system);
    FileList shares;
    shares.Add(Item(u"public"));
    FileList folder;
    folder.Add(Item(u"sub", FILE_ATTRIBUTE_DIRECTORY));
    folder.Add(Item(u"file.txt"));

    // A case lists a browser kind, its current path, its list and the selected rows, plus the
    // expected destination.
    struct Case {
        int kind;
        const char16_t* path;
        const FileList* list;
        std::vector<int> rows;
        const char16_t* destination; // nullptr: nothing happens
    };
    // Computer and Server need a selected row, which becomes a drive root or a share path ending
    // in a backslash. A Folder with no selection pastes into itself; with one selected folder it
    // pastes into that folder. A selected file or two rows means no paste, and Network never
    // pastes.
    const Case cases[] = {
        {Computer, u"", &drives, {0}, u"C:\\"},
        {Computer, u"", &drives, {}, nullptr},
        {Server, u"\\\\srv\\", &shares, {0}, u"\\\\srv\\public\\"},
        {Server, u"\\\\srv\\", &shares, {}, nullptr},
        {Folder, u"C:\\d\\", &folder, {}, u"C:\\d\\"},
        {Folder, u"C:\\d\\", &folder, {0}, u"C:\\d\\sub\\"},
        {Folder, u"C:\\d\\", &folder, {1}, nullptr},
        {Folder, u"C:\\d\\", &folder, {0, 1}, nullptr},
        {Network, u"", &shares, {0}, nullptr},
    };
    for (const Case& c : cases) {
        std::u16string destination;
        // Returns whether a paste happens and writes the destination only then.
        const bool pasted = PasteDestination(c.kind, c.path, c.list, c.rows, destination);
        SCOPED_TRACE(Utf8(c.path) + " kind " + std::to_string(c.kind) + " rows " + std::to_string(c.rows.size()));
        EXPECT_EQ(pasted, c.destination != nullptr);
        // The destination is only compared when a paste is expected, since it is not set
        // otherwise.
        if (c.destination) {
            EXPECT_EQ(destination, c.destination);
        }
    }
}

TEST(SelectedPaths, AreTheSelectedRowsOrTheFolderOnShow)
{
    FileList folder;
    folder.Add(Item(u"a"));
    folder.Add(Item(u"b"));
    folder.Add(Item(u"c"));
    // Rows 0 and 2 are joined to the folder path, giving C:\d\a and C:\d\c; row 1 is skipped.
    const PathListRef rows = SelectedPaths(u"C:\\d\\", &folder, {0, 2});
    EXPECT_EQ(rows->paths, (std::vector<std::u16string>{u"C:\\d\\a", u"C:\\d\\c"}));
    // The new list holds exactly one reference, which belongs to the caller.
    EXPECT_EQ(rows->refCount, 1);
    const PathListRef none = SelectedPaths(u"\\\\srv\\", &folder, {});
    EXPECT_EQ(none->paths, (std::vector<std::u16string>{u"\\\\srv"}));
}

// The commands through a real browser: cut in one window, paste in another, paste the
// same clipboard again, delete with its confirmation.
class BrowserCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        UseRootDrive();
    }
    // Empties the clipboard so a cut from one test is never pasted by the next.
    void TearDown() override { FillClipboard({}, false); }

    static void ShowFolder(CFileBrowser& browser, const std::u16string& folder)
    {
        // Navigate loads in the background, so events are pumped until loading clears. The ASSERT
        // in this void helper returns only from the helper.
        browser.Navigate(folder, Folder, false);
        ASSERT_TRUE(PumpUntil([&] { return !browser.loading; }));
    }
    // Clears the selection, then selects every row whose name matches one of the names exactly.
    // Names with no matching row are ignored.
    static void Select(CFileBrowser& browser, std::initializer_list<const char16_t*> names)
    {
        QAbstractItemView* view = browser.ListWidget();
        view->selectionModel()->clearSelection();
        for (int row = 0; row < browser.fileList->GetSize(); ++row) {
            for (const char16_t* name : names) {
                if (std::u16string((*browser.fileList)[row].name) == name)
                    view->selectionModel()->select(view->model()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
    }

    ScratchFolder scratch;
};

TEST_F(BrowserCommands, CutThenPasteTwiceMovesOnceAndAsksAboutTheMissingSource)
{
    MakeFolders(scratch.host("src"));
    MakeFolders(scratch.host("dst"));
    WriteFile(scratch.host("src/a.txt"), "a");
    WriteFile(scratch.host("src/b.txt"), "b");
    CFileBrowser source;
    CFileBrowser target;
    // The browser takes Windows-style folder paths that end in a backslash.
    ShowFolder(source, scratch.win("src") + u'\\');
    ShowFolder(target, scratch.win("dst") + u'\\');

    Select(source, {u"a.txt"});
    EXPECT_TRUE(source.OnCommand(ID_CUT));
    ASSERT_TRUE(ClipboardHoldsList());
    // A cut stores the full path of each selected row, and the clipboard is marked as holding a
    // list.
    EXPECT_EQ(ClipboardPaths()->paths, std::vector<std::u16string>{scratch.win("src/a.txt")});

    // The count before the paste is what the wait below returns to.
    const int windows = openWindowCount;
    EXPECT_TRUE(target.OnCommand(ID_PASTE));
    ASSERT_TRUE(PumpUntil([&] { return openWindowCount == windows; }));
    EXPECT_EQ(ReadFile(scratch.host("dst/a.txt")), "a");
    // A cut followed by a paste is a move, so the source file is gone.
    EXPECT_FALSE(fs::exists(scratch.host("src/a.txt")));

    std::string asked;
    // The second paste will hit the missing source. The error dialog is answered with Skip, after
    // its message is recorded.
    WhenModal<CFileOpErrorDlg>([&](CFileOpErrorDlg* question) {
        asked = question->problem.toStdString();
        GetDlgItemAs<QPushButton>(question, IDC_ERROR_SKIP)->click();
    });
    EXPECT_TRUE(target.OnCommand(ID_PASTE));
    ASSERT_TRUE(PumpUntil([&] { return openWindowCount == windows; }));
    EXPECT_EQ(asked, "There was a problem while trying to access:");
    // Even after a move, pasting does not clear the cut mark, so the same list can be pasted
    // again.
    EXPECT_TRUE(ClipboardIsCut()) << "a paste leaves the clipboard as it was";
}

TEST_F(BrowserCommands, DeleteAsksFirstWithNoAsTheDefault)
{
    MakeFolders(scratch.host("d/sub"));
    WriteFile(scratch.host("d/a"), "a");
    WriteFile(scratch.host("d/sub/b"), "b");
    CFileBrowser browser;
    ShowFolder(browser, scratch.win("d") + u'\\');

    // The first pass refuses, so both items are still there for the second pass, which agrees.
    for (const bool agree : {false, true}) {
        Select(browser, {u"a", u"sub"});
        WhenModal<QMessageBox>([agree](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Confirm Delete"));
            // The text counts the selected items: here a file and a folder make 2.
            EXPECT_EQ(box->text(), QStringLiteral("Are you sure you want to permanently delete the 2 selected items?"));
            // No is the default button, so pressing Enter alone never deletes.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            box->button(agree ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        const int windows = openWindowCount;
        EXPECT_TRUE(browser.OnCommand(ID_DELETE));
        ASSERT_TRUE(PumpUntil([&] { return openWindowCount == windows; }));
        // Each item exists exactly when the user declined.
        EXPECT_EQ(fs::exists(scratch.host("d/a")), !agree);
        EXPECT_EQ(fs::exists(scratch.host("d/sub")), !agree);
    }
}

// Presses the left button on the first row of `browser` and drags it down and right.
void DragFirstRow(CFileBrowser& browser, int steps)
{
    // Mouse events go to the viewport, because that is where the list view takes its mouse input.
    QAbstractItemView* view = browser.ListWidget();
    QWidget* viewport = view->viewport();
    PumpFor(100);
    // The press starts at the centre of row 0.
    const QPoint start = view->visualRect(view->model()->index(0, 0)).center();
    // Each event carries both the viewport-local and the global position.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Each step moves 30 pixels right and 100 down from the start, with the left button held.
    for (int step = 1; step <= steps; ++step)
        send(QEvent::MouseMove, start + QPoint(30 * step, 100 * step), Qt::NoButton, Qt::LeftButton);
}

TEST_F(BrowserCommands, DraggingADriveRowShowsTheNotAllowedCursorAndChangesNothing)
{
    CFileBrowser browser;
    browser.resize(600, 400);
    browser.show();
    browser.Navigate(u"", Computer, false);
    ASSERT_TRUE(PumpUntil([&] { return !browser.loading; }));
    // Counts the visible top-level labels that hold a pixmap, which is how the drag image shows up
    // here.
    const auto floatingImages = [] {
        int shown = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* label = qobject_cast<QLabel*>(window);
            shown += label && label->isVisible() && !label->pixmap().isNull();
        }
        return shown;
    };

    // A drive has nothing to hand to another program: its image follows the pointer.
    DragFirstRow(browser, 1);
    // The Computer view shows a drive's drag through the override cursor, not a system drag.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(floatingImages(), 1);
    const auto selectedBefore = browser.SelectedRows();
    QWidget* viewport = browser.ListWidget()->viewport();
    const QPoint end(200, 300);
    // A further move to (200, 300) with the button held must not extend the selection as a rubber
    // band would.
    QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(browser.SelectedRows(), selectedBefore) << "dragging selects nothing more";

    QMouseEvent release(QEvent::MouseButtonRelease, end, viewport->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Releasing ends the drag: the cursor is restored and the image is removed.
    QApplication::sendEvent(viewport, &release);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(floatingImages(), 0);
    PumpFor(200);
    // After events settle, the browser is still on Computer, so the drop did nothing.
    EXPECT_EQ(browser.kind, Computer);
}

TEST_F(BrowserCommands, DraggingAFileRowHandsItToOtherProgramsAsAUriList)
{
    MakeFolders(scratch.host("d"));
    // The space in the name checks that the path is percent-encoded in the URI.
    WriteFile(scratch.host("d/a b"), "a");
    CFileBrowser browser;
    browser.resize(600, 400);
    browser.show();
    ShowFolder(browser, scratch.win("d") + u'\\');
    // Taken before the drag, so the tree can be compared with it afterwards.
    const TreeSnapshot before = Snapshot(scratch.host("d"));

    DragFirstRow(browser, 1);
    // The drag is over once nobody takes it; its data stays until it is deleted later.
    auto* drag = browser.ListWidget()->findChild<QDrag*>();
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->mimeData()->data(QStringLiteral("text/uri-list")).toStdString(),
              "file://" + scratch.host("d/a%20b") + "\r\n");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "no not-allowed feedback of its own";
    PumpFor(200);
    // Nobody took the drag, so the folder is unchanged.
    EXPECT_EQ(Snapshot(scratch.host("d")), before);
}

} // namespace
