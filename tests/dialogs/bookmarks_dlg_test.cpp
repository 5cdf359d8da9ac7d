// The bookmarks organiser on its own: what Remove leaves selected, and long paths.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

#include <string>

#include "dialogs/bookmarks_dlg.h"
#include "resources/dialogs/bookmarks_dialog.h"
#include "state/app_state.h"
#include "support/test_app.h"

namespace {

class BookmarksOrganiser : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::TestApp(); }

    void TearDown() override
    {
        if (CBookmarksDlg* organiser = CBookmarksDlg::Current())
            organiser->close();
        // Runs pending deferred deletions, such as one the closing organiser may have posted, so
        // it is gone before the next test opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        appState.bookmarkList.clear();
    }

    static CBookmarksDlg* OpenWith(std::vector<Location> bookmarks)
    {
        // The organiser reads its rows from appState.bookmarkList, so the list must be set before
        // Open is called.
        appState.bookmarkList = std::move(bookmarks);
        return CBookmarksDlg::Open(nullptr, nullptr);
    }
};

TEST_F(BookmarksOrganiser, RemoveLeavesTheNextBookmarkSelectedAndNothingAfterTheLast)
{
    CBookmarksDlg* organiser =
        OpenWith({Location(LocationKind::Folder, u"C:\\a\\"), Location(LocationKind::Folder, u"C:\\b\\"),
                  Location(LocationKind::Folder, u"C:\\c\\")});
    QAbstractItemView* list = organiser->List();
    auto* remove = GetDlgItemAs<QPushButton>(organiser, IDC_BOOKMARK_REMOVE);
    EXPECT_FALSE(remove->isEnabled()) << "nothing selected yet";

    // In the middle the selection stays at its row, now on the bookmark that followed.
    list->setCurrentIndex(list->model()->index(1, 0));
    ASSERT_TRUE(remove->isEnabled());
    remove->click();
    ASSERT_EQ(appState.bookmarkList.size(), 2u);
    EXPECT_EQ(appState.bookmarkList[1].path, u"C:\\c\\");
    EXPECT_EQ(organiser->SelectedRow(), 1);

    // At the end nothing stays selected, and further clicks remove nothing.
    remove->click();
    ASSERT_EQ(appState.bookmarkList.size(), 1u);
    // Removing row 1 of a, c leaves only a; no row 1 remains to keep, so the selection becomes -1
    // and Remove turns off.
    EXPECT_EQ(organiser->SelectedRow(), -1);
    EXPECT_FALSE(remove->isEnabled());
    // A disabled QPushButton ignores click(), so the one remaining bookmark must survive.
    remove->click();
    ASSERT_EQ(appState.bookmarkList.size(), 1u);
    EXPECT_EQ(appState.bookmarkList[0].path, u"C:\\a\\");
}

TEST_F(BookmarksOrganiser, TheColumnFillsTheListAndALongPathShowsWholeInItsTip)
{
    const std::u16string longPath = u"C:\\" + std::u16string(40, u'x') + u"\\" + std::u16string(40, u'y') + u"\\";
    CBookmarksDlg* organiser =
        OpenWith({Location(LocationKind::Folder, longPath), Location(LocationKind::Folder, u"C:\\")});
    auto* list = qobject_cast<QTreeView*>(organiser->List());
    ASSERT_NE(list, nullptr);
    // Lets pending layout events run so the header section has been resized to the viewport before
    // it is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(list->header()->sectionSize(0), list->viewport()->width());
    EXPECT_EQ(list->model()->index(0, 0).data(Qt::ToolTipRole).toString(), QString::fromStdU16String(longPath));
}

} // namespace
