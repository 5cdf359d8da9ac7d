// The Trash in a browser window: with "Delete moves items to the Trash" on, Delete asks
// about the Trash and moves the items there, Shift+Delete still deletes for good, and
// Computer offers the Trash as a place that lists the items by where they came from and
// puts them back or empties itself.
#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <set>

#include "browser/browser_menu.h"
#include "browser_fixture.h"
#include "platform/ui/window_count.h"
#include "resources/resource_ids.h"

namespace browser_test {
namespace {

// The names in a folder.
std::set<std::string> Snapshot(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class TrashPlaceTest : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        fs::remove_all(root / "c" / "data");
        setenv("XDG_DATA_HOME", (root / "c" / "data").c_str(), 1);
        appState.deleteToTrash = true;
    }
    void TearDown() override { appState.deleteToTrash = false; }

    void SelectRows(const std::vector<std::u16string>& names)
    {
        QAbstractItemView* view = browser->ListWidget();
        view->selectionModel()->clearSelection();
        for (int row = 0; row < browser->fileList->GetSize(); ++row)
            if (std::find(names.begin(), names.end(), RowName(row)) != names.end())
                view->selectionModel()->select(view->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Runs `command`, answers its question Yes and waits for the file operation to end;
    // returns the question.
    QString AnswerYes(UINT command)
    {
        QString question;
        test_support::WhenModal<QMessageBox>([&question](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        const int windows = openWindowCount;
        EXPECT_TRUE(browser->OnCommand(command));
        EXPECT_TRUE(PumpUntil([&] { return openWindowCount == windows; }));
        return question;
    }

    std::vector<std::u16string> Rows() const
    {
        std::vector<std::u16string> rows;
        for (int row = 0; row < browser->fileList->GetSize(); ++row)
            rows.push_back(RowName(row));
        return rows;
    }
};

TEST_F(TrashPlaceTest, DeleteMovesToTheTrashWhichComputerOpensRestoresAndEmpties)
{
    const std::u16string folder = MakeFolder("bin", {"a.txt", "b.txt", "c.txt", "gone/"});
    fs::create_directories(root / "c" / "bin" / "gone" / "deep");
    std::ofstream(root / "c" / "bin" / "gone" / "deep" / "d.txt") << "d";
    Show(folder);
    SelectRows({u"a.txt", u"b.txt"});
    EXPECT_EQ(AnswerYes(ID_DELETE), "Are you sure you want to move the 2 selected items to the Trash?");
    Show(folder);
    SelectRows({u"c.txt"});
    EXPECT_EQ(AnswerYes(ID_DELETE_PERMANENTLY), "Are you sure you want to permanently delete the selected item?");
    Show(folder + u"gone\\deep\\");
    SelectRows({u"d.txt"});
    EXPECT_EQ(AnswerYes(ID_DELETE), "Are you sure you want to move the selected item to the Trash?");
    fs::remove_all(root / "c" / "bin" / "gone");

    EXPECT_FALSE(fs::exists(root / "c" / "bin" / "c.txt"));
    EXPECT_EQ(Snapshot(root / "c" / "data" / "Trash" / "files"), std::set<std::string>({"a.txt", "b.txt", "d.txt"}));

    Show(u"", LocationKind::Computer);
    const std::vector<std::u16string> drives = Rows();
    ASSERT_NE(std::find(drives.begin(), drives.end(), u"Trash"), drives.end());
    SelectRows({u"Trash"});
    browser->OpenSelected(false);
    WaitShown();
    ASSERT_EQ(browser->kind, LocationKind::Trash);
    std::vector<std::u16string> trashed = Rows();
    std::sort(trashed.begin(), trashed.end());
    EXPECT_EQ(trashed,
              std::vector<std::u16string>({u"C:\\bin\\a.txt", u"C:\\bin\\b.txt", u"C:\\bin\\gone\\deep\\d.txt"}));
    // A row shows the item's size and when it went to the Trash.
    const QAbstractItemModel* model = browser->ListWidget()->model();
    SelectRows({u"C:\\bin\\gone\\deep\\d.txt"});
    const int row = browser->SelectedRows().front();
    EXPECT_EQ(model->index(row, 1).data().toString(), "1 byte");
    EXPECT_EQ(model->index(row, 2).data().toString().size(), 16);

    SelectRows({u"C:\\bin\\a.txt", u"C:\\bin\\gone\\deep\\d.txt"});
    std::unique_ptr<QMenu> menu(
        BuildPlaceMenu(browser->kind, browser->fileList.get(), browser->SelectedRows(), 0, nullptr));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().front()->text(), "Restore");
    const int windows = openWindowCount;
    ASSERT_TRUE(browser->OnCommand(ID_RESTORE));
    ASSERT_TRUE(PumpUntil([&] { return openWindowCount == windows; }));
    EXPECT_TRUE(fs::exists(root / "c" / "bin" / "a.txt"));
    EXPECT_TRUE(fs::exists(root / "c" / "bin" / "gone" / "deep" / "d.txt")); // its folder made again
    // The Trash on show follows by itself, as it does when the Trash is emptied.
    EXPECT_TRUE(PumpUntil([&] { return !browser->loading && Rows() == std::vector<std::u16string>{u"C:\\bin\\b.txt"}; },
                          10000));

    EXPECT_EQ(AnswerYes(ID_EMPTY_TRASH), "Are you sure you want to permanently delete all items in the Trash?");
    EXPECT_TRUE(PumpUntil([&] { return !browser->loading && Rows().empty(); }, 10000));
    EXPECT_TRUE(fs::is_empty(root / "c" / "data" / "Trash" / "info"));
    EXPECT_TRUE(fs::is_empty(root / "c" / "data" / "Trash" / "files"));
}

} // namespace
} // namespace browser_test
