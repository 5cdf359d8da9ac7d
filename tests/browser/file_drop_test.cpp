// Files dropped on a browser by another program, through Qt's drop events with the
// data such a program hands over.
#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>

#include "browser_fixture.h"
#include "platform/ui/window_count.h"
#include "views/file_drop.h"

namespace browser_test {
namespace {

// Each case pins one rule of DropActionFor: with no keys, items move when the destination is on
// their own drive or share and copy otherwise; Shift forces a move and Ctrl a copy. An unkeyed
// move the dragging program does not offer becomes a copy, while a forced move it does not offer,
// or an offer of Link alone, gives IgnoreAction.
TEST(DropAction, KeysFirstThenWhetherTheItemsStayOnTheirDrive)
{
    const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
    // The two letters differ in case, yet both sources still move to "C:\\dst\\", so drive letters
    // are matched without regard to case.
    const std::vector<std::u16string> onC{u"C:\\a", u"c:\\b"};
    // A share is matched by server and share name: "\\\\SRV\\pub\\x\\" counts as the same place
    // and moves, while "\\\\srv\\other\\" copies.
    const std::vector<std::u16string> onShare{u"\\\\srv\\pub\\a"};
    const struct {
        const std::vector<std::u16string>* sources;
        const char16_t* destination;
        Qt::KeyboardModifiers keys;
        Qt::DropActions possible;
        Qt::DropAction action;
    } cases[] = {
        {&onC, u"C:\\dst\\", Qt::NoModifier, both, Qt::MoveAction},
        {&onC, u"D:\\dst\\", Qt::NoModifier, both, Qt::CopyAction},
        {&onC, u"D:\\dst\\", Qt::ShiftModifier, both, Qt::MoveAction},
        {&onC, u"C:\\dst\\", Qt::ControlModifier, both, Qt::CopyAction},
        {&onShare, u"\\\\SRV\\pub\\x\\", Qt::NoModifier, both, Qt::MoveAction},
        {&onShare, u"\\\\srv\\other\\", Qt::NoModifier, both, Qt::CopyAction},
        // What the program the drag came from does not allow.
        {&onC, u"C:\\dst\\", Qt::NoModifier, Qt::CopyAction, Qt::CopyAction},
        {&onC, u"C:\\dst\\", Qt::ShiftModifier, Qt::CopyAction, Qt::IgnoreAction},
        {&onC, u"C:\\dst\\", Qt::NoModifier, Qt::LinkAction, Qt::IgnoreAction},
    };
    // The destination and the key bits are streamed so that a failing case can be told apart from
    // the rest.
    for (const auto& c : cases)
        EXPECT_EQ(DropActionFor(*c.sources, c.destination, c.keys, c.possible), c.action)
            << QString::fromStdU16String(c.destination).toStdString() << " keys " << c.keys.toInt();
}

class FileDropTest : public BrowserFixture {
protected:
    static void SetUpTestSuite()
    {
        // Drive letters C and D map onto folders "c" and "d" under the temporary root, so the
        // view's "C:\\dst\\" is root / "c" / "dst" on the host.
        root = test_support::UseTempDrives("drops", {{'C', "c"}, {'D', "d"}});
        test_support::TestApp();
    }

    // Drags `uriList` over the viewport to `point` and drops it there, as another
    // program would; answers the action the browser took.
    Qt::DropAction Drop(const QByteArray& uriList, const QPoint& point, Qt::KeyboardModifiers keys)
    {
        // The events go to the viewport, where Qt item views handle drag and drop.
        QWidget* viewport = browser->ListWidget()->viewport();
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), uriList);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, offered, &data, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(viewport, &enter);
        // A refused enter or move ends the drag as IgnoreAction, with no drop sent.
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        QDragMoveEvent move(point, offered, &data, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(viewport, &move);
        if (!move.isAccepted())
            return Qt::IgnoreAction;
        // The window count is taken before the drop, and the pump below waits until it is back at
        // that count, so any window the drop opens has closed before the results are read.
        const int windows = openWindowCount;
        QDropEvent drop(QPointF(point), offered, &data, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(viewport, &drop);
        EXPECT_TRUE(PumpUntil([&] { return openWindowCount == windows; }));
        // An accepted drop answers the action the browser set on the event; a refused one answers
        // IgnoreAction.
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    QPoint RowCentre(const std::u16string& name) const
    {
        for (int row = 0; row < browser->fileList->GetSize(); ++row)
            if (RowName(row) == name)
                return browser->ListWidget()->visualRect(browser->ListWidget()->model()->index(row, 0)).center();
        // A missing row fails the test but still returns a point, so the drop runs and its own
        // checks report too.
        ADD_FAILURE() << "no row " << QString::fromStdU16String(name).toStdString();
        return {};
    }

    // Five pixels in from the viewport's bottom-right corner is taken as the list's free space,
    // away from any row.
    QPoint Empty() const { return browser->ListWidget()->viewport()->rect().bottomRight() - QPoint(5, 5); }

    static QByteArray UriOf(const fs::path& host) { return QByteArray::fromStdString("file://" + host.string()); }
};

TEST_F(FileDropTest, FilesLandInTheFolderUnderThePointerMovedWithinADrive)
{
    const fs::path c = root / "c";
    const fs::path d = root / "d";
    MakeFolder("dst", {"sub/", "f.txt"});
    Show(u"C:\\dst\\");
    const struct {
        const char* what;
        fs::path source;
        std::u16string row; // empty: the free space of the list
        Qt::KeyboardModifiers keys;
        Qt::DropAction action;
        fs::path landed;
    } cases[] = {
        {"same drive, free space", c / "one", u"", Qt::NoModifier, Qt::MoveAction, c / "dst" / "one"},
        {"other drive, folder row", d / "two", u"sub", Qt::NoModifier, Qt::CopyAction, c / "dst" / "sub" / "two"},
        {"other drive with Shift, file row", d / "three", u"f.txt", Qt::ShiftModifier, Qt::MoveAction,
         c / "dst" / "three"},
        {"same drive with Ctrl", c / "four", u"", Qt::ControlModifier, Qt::CopyAction, c / "dst" / "four"},
    };
    // A folder row takes the item into that folder, but a file row lands it in the shown folder,
    // as "three" shows.
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        std::ofstream(t.source) << "x";
        const QPoint point = t.row.empty() ? Empty() : RowCentre(t.row);
        // Each URI ends with CRLF, the line ending text/uri-list uses.
        EXPECT_EQ(Drop(UriOf(t.source) + "\r\n", point, t.keys), t.action);
        EXPECT_TRUE(fs::exists(t.landed));
        // Only a copy leaves the source behind; a move removes it.
        EXPECT_EQ(fs::exists(t.source), t.action == Qt::CopyAction);
    }
}

TEST_F(FileDropTest, NothingLandsWhereNoFolderTakesIt)
{
    const fs::path source = root / "c" / "kept";
    std::ofstream(source) << "x";
    MakeFolder("dst2", {});
    Show(u"C:\\dst2\\");
    // Another machine's files, or a path that would leave the folder, are no files here.
    EXPECT_EQ(Drop("http://example.org/kept\r\n" + UriOf(root / "c" / "dst2" / ".." / "kept"), Empty(), Qt::NoModifier),
              Qt::IgnoreAction);
    // The free space of Computer is no folder.
    Show(u"", LocationKind::Computer);
    EXPECT_EQ(Drop(UriOf(source), Empty(), Qt::NoModifier), Qt::IgnoreAction);
    EXPECT_TRUE(fs::exists(source));
    // An empty dst2 covers the first drop too, whose ".." path names the source file itself.
    EXPECT_TRUE(fs::is_empty(root / "c" / "dst2"));
}

} // namespace
} // namespace browser_test
