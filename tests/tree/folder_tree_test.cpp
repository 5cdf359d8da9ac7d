// The folder tree of a browser window over a temporary drive C:: node paths, lazy
// listing once per node until Refresh, dimmed hidden folders, selection driving the
// browser, results for refreshed nodes dropped, and the nodes' menus and commands.
#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/frame_fixture.h"
#include "resources/resource_ids.h"
#include "tree/folder_tree.h"
#include "views/clipboard.h"
#include "views/item_services.h"

namespace frame_test {
namespace {

// The children's texts, comma-separated, for readable failures.
std::string ChildTexts(const QTreeWidgetItem* node)
{
    // For example, children "Alpha" and "beta" give "Alpha,beta".
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts.join(QLatin1Char(',')).toStdString();
}

// Returns the first child whose text matches exactly, or nullptr; the tests assert on the result
// before using it.
QTreeWidgetItem* Child(const QTreeWidgetItem* node, const QString& text)
{
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == text)
            return node->child(i);
    return nullptr;
}

// Builds a node directly, with its kind in Qt::UserRole and no listing behind it, so menu tests
// can have drives, servers and shares that exist nowhere on disk.
QTreeWidgetItem* AddChild(QTreeWidgetItem* parent, const QString& text, int kind)
{
    auto* item = new QTreeWidgetItem(parent, QStringList(text));
    item->setData(0, Qt::UserRole, kind);
    return item;
}

class FolderTreeTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        window = OpenWindow();
        tree = window->folderTree;
    }

    // Expands `node` and waits until its listing has replaced the placeholder.
    void ExpandAndWait(QTreeWidgetItem* node)
    {
        // The wait ends when the node has no children (an empty folder) or its first child's datum
        // is above kRequestedPlaceholder. On timeout, ASSERT_TRUE returns only from this helper.
        tree->expandItem(node);
        ASSERT_TRUE(
            PumpUntil([node] { return node->childCount() == 0 || NodeDatum(node->child(0)) > kRequestedPlaceholder; }));
    }

    QTreeWidgetItem* DriveC()
    {
        QTreeWidgetItem* computer = tree->ComputerRoot();
        // Expands Computer only while it is unlisted, so repeated calls reuse the listed drives.
        // Returns nullptr when no C: node appears.
        if (computer->childCount() == 0 || NodeDatum(computer->child(0)) <= kRequestedPlaceholder)
            ExpandAndWait(computer);
        return Child(computer, QStringLiteral("C:"));
    }

    CFileManager* window = nullptr;
    CFolderTree* tree = nullptr;
};

TEST_F(FolderTreeTest, NodesKeepThePlacesTheirListingsGave)
{
    // Entries ending in "/" are folders; the second holds characters that Windows paths cannot
    // carry.
    MakeTree({"Windows/System32/", "Odd/a?b c:d m\\n/"});
    QTreeWidgetItem* drive = DriveC();
    ASSERT_NE(drive, nullptr);
    ExpandAndWait(drive);
    QTreeWidgetItem* windowsFolder = Child(drive, QStringLiteral("Windows"));
    QTreeWidgetItem* odd = Child(drive, QStringLiteral("Odd"));
    ASSERT_TRUE(windowsFolder && odd);
    ExpandAndWait(windowsFolder);
    ExpandAndWait(odd);
    QTreeWidgetItem* system32 = Child(windowsFolder, QStringLiteral("System32"));
    QTreeWidgetItem* oddName = Child(odd, QStringLiteral("a?b c:d m\\n"));
    ASSERT_TRUE(system32 && oddName);

    // The two roots have empty paths, and folder paths end with a backslash, as the drive's does.
    const std::pair<QTreeWidgetItem*, std::u16string> cases[] = {
        {tree->ComputerRoot(), u""},
        {tree->NetworkRoot(), u""},
        {drive, u"C:\\"},
        {system32, u"C:\\Windows\\System32\\"},
        // Names show with their real characters; the path holds their stand-ins.
        {oddName, u"C:\\Odd\\a\uF03Fb c\uF03Ad m\uF05Cn\\"},
    };
    // The node's text is streamed with each failure to tell the cases apart.
    for (const auto& [node, path] : cases)
        EXPECT_EQ(NodePath(node), path) << node->text(0).toStdString();
}

TEST_F(FolderTreeTest, OddNamesShowAsThemselvesAndTheirNodesListTheirFolders)
{
    MakeTree({"Odd/a?b/inner/", "Odd/c:d/", "Odd/m\\n/"});
    QTreeWidgetItem* drive = DriveC();
    ASSERT_NE(drive, nullptr);
    ExpandAndWait(drive);
    QTreeWidgetItem* odd = Child(drive, QStringLiteral("Odd"));
    ASSERT_NE(odd, nullptr);
    ExpandAndWait(odd);
    // Each odd name shows as written, in name order.
    EXPECT_EQ(ChildTexts(odd), "a?b,c:d,m\\n");
    QTreeWidgetItem* questioned = Child(odd, QStringLiteral("a?b"));
    ASSERT_NE(questioned, nullptr);
    ExpandAndWait(questioned);
    EXPECT_EQ(ChildTexts(questioned), "inner");
}

TEST_F(FolderTreeTest, ANodeIsListedOnceUntilRefreshed)
{
    // file.txt is here to show that files never become nodes.
    MakeTree({"Listed/Alpha/", "Listed/beta/", "Listed/file.txt"});
    QTreeWidgetItem* drive = DriveC();
    ASSERT_NE(drive, nullptr);
    ExpandAndWait(drive);
    QTreeWidgetItem* listed = Child(drive, QStringLiteral("Listed"));
    ExpandAndWait(listed);
    // Folders only, in name order with A-Z folded.
    EXPECT_EQ(ChildTexts(listed), "Alpha,beta");

    // Gamma is added on disk after the first listing. Collapsing and expanding again must not list
    // again, because the node keeps its first listing.
    MakeTree({"Listed/Gamma/"});
    tree->collapseItem(listed);
    tree->expandItem(listed);
    // This gives any queued listing a chance to land, so that the unchanged children show none was
    // made.
    QApplication::processEvents();
    EXPECT_EQ(ChildTexts(listed), "Alpha,beta");

    // Refresh collapses the node and leaves the lone "Loading..." placeholder, so the next
    // expansion lists it afresh.
    tree->Refresh(listed);
    EXPECT_FALSE(listed->isExpanded());
    EXPECT_EQ(ChildTexts(listed), "Loading...");
    ExpandAndWait(listed);
    EXPECT_EQ(ChildTexts(listed), "Alpha,beta,Gamma");
}

TEST_F(FolderTreeTest, AResultForARefreshedNodeIsDropped)
{
    MakeTree({"Refreshed/One/", "Refreshed/Two/"});
    QTreeWidgetItem* drive = DriveC();
    ExpandAndWait(drive);
    QTreeWidgetItem* node = Child(drive, QStringLiteral("Refreshed"));
    // The listing is out when the node is refreshed; its result must not land.
    tree->expandItem(node);
    tree->Refresh(node);
    ExpandAndWait(node);
    // This keeps the loop running long enough for the first, stale result to arrive. Had it
    // landed, One and Two would appear twice.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ChildTexts(node), "One,Two");
}

TEST_F(FolderTreeTest, AnEmptyFolderEndsWithoutChildren)
{
    MakeTree({"Empty/"});
    // The second DriveC call finds Computer already listed and does not expand it again.
    ExpandAndWait(DriveC());
    QTreeWidgetItem* empty = Child(DriveC(), QStringLiteral("Empty"));
    ASSERT_NE(empty, nullptr);
    ExpandAndWait(empty);
    EXPECT_EQ(empty->childCount(), 0);
}

TEST_F(FolderTreeTest, HiddenFoldersAreDimmedWhenListed)
{
    MakeTree({"Mixed/.secret/", "Mixed/plain/"});
    // Without showHiddenFiles, ".secret" would not be listed at all, and there would be nothing to
    // dim.
    appState.showHiddenFiles = true;
    ExpandAndWait(DriveC());
    QTreeWidgetItem* mixed = Child(DriveC(), QStringLiteral("Mixed"));
    ExpandAndWait(mixed);
    // Dimmed means the tree palette's disabled text colour.
    const QColor dimmed = tree->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_EQ(Child(mixed, QStringLiteral(".secret"))->foreground(0).color(), dimmed);
    EXPECT_NE(Child(mixed, QStringLiteral("plain"))->foreground(0).color(), dimmed);

    appState.showHiddenFiles = false;
    // The refresh is needed because the node keeps its listing. Relisted with hidden files off, it
    // omits ".secret".
    tree->Refresh(mixed);
    ExpandAndWait(mixed);
    EXPECT_EQ(Child(mixed, QStringLiteral(".secret")), nullptr);
}

TEST_F(FolderTreeTest, SelectingANodeShowsItsPlaceButTheBrowserNeverMovesTheTree)
{
    MakeTree({"Docs/"});
    QTreeWidgetItem* drive = DriveC();
    // Choosing a node navigates the browser to that node's path.
    tree->setCurrentItem(drive);
    WaitShown(window);
    EXPECT_EQ(window->fileBrowser->path, u"C:\\");
    EXPECT_EQ(window->fileBrowser->kind, Folder);

    // The browser moves to a subfolder, but the tree's current node stays on the drive.
    Show(window, u"C:\\Docs");
    EXPECT_EQ(tree->currentItem(), drive);

    tree->setCurrentItem(tree->ComputerRoot());
    WaitShown(window);
    EXPECT_EQ(window->fileBrowser->kind, Computer);
    // The tree's selections and the Show above all count toward these four history entries.
    EXPECT_EQ(window->fileBrowser->history.size(), 4u);
}

TEST_F(FolderTreeTest, ChoosingANodeWhileANameIsEditedRenamesNothing)
{
    MakeTree({"edited/", "edited/banana.txt"});
    Show(window, u"C:\\edited");
    // The window must be active for focus to reach the rename editor, as it would for a user.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QAbstractItemView* list = window->fileBrowser->ListWidget();
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The first row, banana.txt, is current, so Rename opens an editor on it. The text is changed
    // but never confirmed.
    window->fileBrowser->OnCommand(ID_RENAME);
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("partial.txt"));
    editor->setFocus();

    // The user goes to the drive in the tree without confirming the name.
    QTreeWidgetItem* drive = DriveC();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(drive).center());
    WaitShown(window);
    EXPECT_EQ(window->fileBrowser->path, u"C:\\");
    // Navigating away through the tree drops the edit, so the file keeps its name.
    EXPECT_TRUE(fs::exists(root / "c" / "edited" / "banana.txt"));
    EXPECT_FALSE(fs::exists(root / "c" / "edited" / "partial.txt"));
}

TEST_F(FolderTreeTest, AutoExpandOpensTheSelectedNodeAndClosesTheOneLeft)
{
    MakeTree({"Auto/Left/Inner/", "Auto/Right/"});
    // With auto-expand on, selecting a node expands it, and leaving it collapses it again.
    tree->SetAutoExpand(true);
    ExpandAndWait(DriveC());
    QTreeWidgetItem* folder = Child(DriveC(), QStringLiteral("Auto"));
    ExpandAndWait(folder);
    QTreeWidgetItem* left = Child(folder, QStringLiteral("Left"));
    tree->setCurrentItem(left);
    EXPECT_TRUE(left->isExpanded());
    tree->setCurrentItem(Child(folder, QStringLiteral("Right")));
    EXPECT_FALSE(left->isExpanded());
    // The branch above the new node stays open.
    EXPECT_TRUE(folder->isExpanded());
}

TEST_F(FolderTreeTest, ContextMenuRefreshesAndPlaceholdersHaveNone)
{
    QTreeWidgetItem* computer = tree->ComputerRoot();
    // The Computer root's menu holds only Refresh.
    std::unique_ptr<QMenu> menu = tree->NodeMenu(computer);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("R&efresh"));
    // A placeholder child has no menu.
    EXPECT_EQ(tree->NodeMenu(tree->NetworkRoot()->child(0)), nullptr);
}

// The menu's items as the user sees them, joined by "|", "-" for a separator.
QString MenuText(const QMenu& menu)
{
    // For example, "R&efresh|-|P&roperties".
    QStringList items;
    for (QAction* action : menu.actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items.join(QLatin1Char('|'));
}

TEST_F(FolderTreeTest, NodeMenusFitTheNodeAndOfferPasteOnlyWithAList)
{
    // The drive's text is arbitrary; only the node kind and its place under Computer or Network
    // matter here.
    QTreeWidgetItem* drive = AddChild(tree->ComputerRoot(), QStringLiteral("Q: [Spare]"), Folder);
    QTreeWidgetItem* folder = AddChild(drive, QStringLiteral("dir"), Folder);
    QTreeWidgetItem* server = AddChild(tree->NetworkRoot(), QStringLiteral("server"), Server);
    QTreeWidgetItem* share = AddChild(server, QStringLiteral("share"), Folder);
    // A server offers only Refresh. A drive adds Paste, a share adds Copy, and a folder adds Cut,
    // Copy and Delete. Paste appears only while the clipboard holds a list.
    const struct {
        QTreeWidgetItem* node;
        bool clipboardFull;
        QString expected;
    } cases[] = {
        {server, true, "R&efresh"},
        {drive, true, "R&efresh|-|&Paste|-|P&roperties"},
        {drive, false, "R&efresh|-|P&roperties"},
        {share, true, "R&efresh|-|&Copy|&Paste|-|P&roperties"},
        {share, false, "R&efresh|-|&Copy|-|P&roperties"},
        {folder, true, "R&efresh|-|Cu&t|&Copy|&Paste|-|&Delete|-|P&roperties"},
        {folder, false, "R&efresh|-|Cu&t|&Copy|-|&Delete|-|P&roperties"},
    };
    for (const auto& c : cases) {
        // A one-path list fills the clipboard, and an empty reference empties it.
        FillClipboard(c.clipboardFull ? PathListRef::Of(u"C:\\x") : PathListRef(), false);
        std::unique_ptr<QMenu> menu = tree->NodeMenu(c.node);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(MenuText(*menu), c.expected) << c.node->text(0).toStdString() << " " << c.clipboardFull;
    }
    // Emptied so that later tests start with no list.
    FillClipboard({}, false);
}

TEST_F(FolderTreeTest, RightClickShowsTheMenuWithoutSelectingOrNavigating)
{
    MakeTree({"right/"});
    QTreeWidgetItem* drive = DriveC();
    ASSERT_NE(drive, nullptr);
    ExpandAndWait(drive);
    const std::u16string shown = window->fileBrowser->path;
    const QPoint at = tree->visualItemRect(drive).center();

    // A right press and release are sent first, as a real click would send them; they must neither
    // select the node nor navigate.
    QMouseEvent press(QEvent::MouseButtonPress, at, tree->viewport()->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tree->viewport()->mapToGlobal(at), Qt::RightButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &release);
    QString menuShown;
    // The timer fires while the menu is open, records the menu's items and closes it, which lets
    // the sendEvent below return.
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menuShown = MenuText(*menu);
            menu->close();
        }
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &request);

    EXPECT_EQ(menuShown, QStringLiteral("R&efresh|-|P&roperties")) << "the drive's menu";
    // The drive's menu was shown, yet nothing was selected and the browser stayed where it was.
    EXPECT_TRUE(tree->selectedItems().isEmpty());
    EXPECT_EQ(window->fileBrowser->path, shown);
}

TEST_F(FolderTreeTest, FilesDroppedByAnotherProgramOnAFolderNodeGoThere)
{
    MakeTree({"dropped/", "dropped/into/", "from-elsewhere.txt"});
    QTreeWidgetItem* drive = DriveC();
    ExpandAndWait(drive);
    QTreeWidgetItem* dropped = Child(drive, QStringLiteral("dropped"));
    ASSERT_NE(dropped, nullptr);
    ExpandAndWait(dropped);
    QTreeWidgetItem* into = Child(dropped, QStringLiteral("into"));
    ASSERT_NE(into, nullptr);

    // The data a file manager sends for one file.
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"),
                 QByteArray::fromStdString("file://" + (root / "c" / "from-elsewhere.txt").string() + "\r\n"));
    // Returns false when the move event is refused, which means the view would never receive a
    // drop.
    const auto drop = [&](const QPoint& at) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        if (!move.isAccepted())
            return false;
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &event);
        return event.isAccepted();
    };
    // The Computer node is no folder; the drop is refused there.
    EXPECT_FALSE(drop(tree->visualItemRect(tree->ComputerRoot()).center()));
    // Within one drive a drop moves, but the other program allows only a copy.
    EXPECT_TRUE(drop(tree->visualItemRect(into).center()));
    // The copy finishes in the background, so the test polls for it.
    EXPECT_TRUE(PumpUntil([] { return fs::exists(root / "c" / "dropped" / "into" / "from-elsewhere.txt"); }));
    // The source stays in place because the action was a copy.
    EXPECT_TRUE(fs::exists(root / "c" / "from-elsewhere.txt"));
}

TEST_F(FolderTreeTest, TheMenuKeyOpensTheMenuUnderTheSelectedNodesText)
{
    QTreeWidgetItem* drive = DriveC();
    ASSERT_NE(drive, nullptr);
    // The expected position is worked out from the icon width, so the node must have an icon.
    ASSERT_FALSE(drive->icon(0).isNull());
    tree->setCurrentItem(drive);
    const QRect row = tree->visualItemRect(drive);
    QPoint shownAt;
    QTimer::singleShot(50, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shownAt = menu->pos();
            menu->close();
        }
    });
    // The Keyboard reason places the menu by the current node rather than by the event's position.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, row.center(), tree->viewport()->mapToGlobal(row.center()));
    QApplication::sendEvent(tree->viewport(), &request);

    // Past the node's icon, just below its row.
    const QPoint iconEnd = tree->viewport()->mapToGlobal(QPoint(row.left() + tree->iconSize().width(), row.bottom()));
    // At most two average character widths to the right of the icon's end, and at most two pixels
    // below the row.
    EXPECT_GE(shownAt.x(), iconEnd.x());
    EXPECT_LE(shownAt.x(), iconEnd.x() + tree->fontMetrics().averageCharWidth() * 2);
    EXPECT_GE(shownAt.y(), iconEnd.y());
    EXPECT_LE(shownAt.y(), iconEnd.y() + 2);
}

TEST_F(FolderTreeTest, NodeCommandsActOnTheNodesPlace)
{
    MakeTree({"nodes/", "nodes/source/", "nodes/source/inside.txt", "nodes/target/", "nodes/doomed/"});
    QTreeWidgetItem* drive = DriveC();
    ExpandAndWait(drive);
    QTreeWidgetItem* nodes = Child(drive, QStringLiteral("nodes"));
    ASSERT_NE(nodes, nullptr);
    ExpandAndWait(nodes);

    // Copy then Paste into another node copies the folder there.
    tree->RunNodeCommand(Child(nodes, QStringLiteral("source")), ID_COPY);
    ASSERT_NE(ClipboardPaths(), nullptr);
    EXPECT_EQ((*ClipboardPaths())[0], u"C:\\nodes\\source");
    EXPECT_FALSE(ClipboardIsCut());
    tree->RunNodeCommand(Child(nodes, QStringLiteral("target")), ID_PASTE);
    // The paste runs in the background, so the test polls until source/inside.txt exists under
    // target.
    EXPECT_TRUE(PumpUntil([] { return fs::exists(root / "c" / "nodes" / "target" / "source" / "inside.txt"); }));
    tree->RunNodeCommand(Child(nodes, QStringLiteral("target")), ID_CUT);
    EXPECT_TRUE(ClipboardIsCut());
    // Emptied so that the Cut above does not carry into the checks that follow.
    FillClipboard({}, false);

    // Delete asks once, about the folder, with No as the default; Yes deletes it and the
    // node stays until its parent is refreshed.
    QString question, caption;
    bool noIsDefault = false;
    // The confirmation box blocks inside RunNodeCommand, so a 10 ms timer polls for the active
    // modal box. It reads the box, clicks Yes, and stops and deletes itself.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            question = box->text();
            caption = box->windowTitle();
            noIsDefault = box->defaultButton() == static_cast<QAbstractButton*>(box->button(QMessageBox::No));
            box->button(QMessageBox::Yes)->click();
        }
    });
    timer->start();
    tree->RunNodeCommand(Child(nodes, QStringLiteral("doomed")), ID_DELETE);
    EXPECT_EQ(question, QStringLiteral("Are you sure you want to permanently delete the selected folder?"));
    EXPECT_EQ(caption, QStringLiteral("Confirm Delete"));
    EXPECT_TRUE(noIsDefault);
    // The deletion finishes in the background, so the test polls for it.
    EXPECT_TRUE(PumpUntil([] { return !fs::exists(root / "c" / "nodes" / "doomed"); }));
    // The tree is not relisted on delete; the node stays until its parent is refreshed.
    EXPECT_NE(Child(nodes, QStringLiteral("doomed")), nullptr);

    // Properties: the drive's for a drive, the folder's (without its backslash) otherwise.
    std::vector<std::u16string> asked;
    // These hooks record what would be shown in place of the real property windows.
    itemServices().showDriveProperties = [&](QWidget*, const std::u16string& drive) {
        asked.push_back(u"drive " + drive);
    };
    itemServices().showItemProperties = [&](QWidget*, PathListRef paths) { asked.push_back((*paths)[0]); };
    tree->RunNodeCommand(drive, ID_PROPERTIES);
    tree->RunNodeCommand(nodes, ID_PROPERTIES);
    // Reset so that no later test calls these lambdas, which capture the local asked vector.
    itemServices() = {};
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"drive C:\\", u"C:\\nodes"}));
}

} // namespace
} // namespace frame_test
