// The shared item list on the offscreen platform, over a small table of named records.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <functional>

#include <string>
#include <vector>

#include "model/file_detail.h"
#include "support/test_app.h"
#include "views/item_list_view.h"
#include "views/owner_data_model.h"
#include "views/type_ahead.h"

namespace {

class NamesModel final : public OwnerDataModel {
public:
    explicit NamesModel(const std::vector<std::u16string>& names) : OwnerDataModel(ListColumnCount), names_(names)
    {
        for (const std::u16string& name : names_) {
            FileDetail record{};
            record.name = name.c_str();
            records_.push_back(record);
        }
    }
    const WCHAR* ItemName(int row) const override { return records_[static_cast<std::size_t>(row)].name; }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(records_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return RecordData(records_[static_cast<std::size_t>(index.row())], index.column(), role);
    }
    Qt::ItemFlags flags(const QModelIndex&) const override
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
    // Names are never written; the texts committed are kept instead.
    bool setData(const QModelIndex&, const QVariant& value, int role) override
    {
        if (role == Qt::EditRole)
            committed.push_back(value.toString());
        return false;
    }

    std::vector<QString> committed;

private:
    std::vector<std::u16string> names_;
    std::vector<FileDetail> records_;
};

// A list that records what it is asked to do.
class RecordingList final : public ItemListView {
public:
    explicit RecordingList(const std::vector<std::u16string>& names) : model_(names)
    {
        BuildViews(&model_);
        resize(500, 300);
        show();
    }
    using ItemListView::EditName;
    using ItemListView::SelectRow;
    using ItemListView::SetItemsEnabled;
    using ItemListView::SetSortArrow;
    void OpenSelected(bool newWindow) override { opened.push_back(newWindow); }
    void SortBy(int column) override { sorted.push_back(column); }
    bool OnCommand(int) override { return false; }

    std::vector<bool> opened;
    std::vector<int> sorted;
    NamesModel model_;
};

class ItemList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test_support::TestApp(); }
};

TEST_F(ItemList, TypeAheadStepsThroughRepeatedLettersAndExtendsOtherText)
{
    // Keys typed in quick succession, each followed by the row that has the focus then.
    struct Case {
        const char* keys;
        std::vector<int> focused;
    } const cases[] = {
        {"bbbb", {1, 2, 3, 1}}, // one letter again and again steps and wraps
        {"bl", {1, 3}},         // other letters extend the text
        {"BE", {1, 2}},         // A-Z folded
        {"bez", {1, 2, 2}},     // no match: the focus stays
        {"c", {4}},
        {"x", {-1}},
    };
    for (const Case& c : cases) {
        RecordingList list({u"apple", u"banana", u"berry", u"blueberry", u"cherry"});
        std::vector<int> focused;
        for (const char* key = c.keys; *key; ++key) {
            list.ListWidget()->keyboardSearch(QString(QChar(*key)));
            focused.push_back(list.FocusedRow());
        }
        EXPECT_EQ(focused, c.focused) << c.keys;
        EXPECT_EQ(list.SelectedRows().size(), focused.back() < 0 ? 0u : 1u) << c.keys;
    }
}

// Names whose characters a Windows path cannot hold show and are typed as themselves.
TEST_F(ItemList, OddNamesShowAndAreTypedAheadAsThemselves)
{
    const struct {
        const char* keys;
        int row;
        QString shown;
    } cases[] = {{"a?", 0, QStringLiteral("a?b")}, {"c:", 1, QStringLiteral("c:d")}, {"e*", 2, QStringLiteral("e*f")}};
    for (const auto& c : cases) {
        // a?b, c:d and e*f as the listing holds them.
        RecordingList list({u"a\uF03Fb", u"c\uF03Ad", u"e\uF02Af"});
        list.ListWidget()->keyboardSearch(QString::fromLatin1(c.keys));
        EXPECT_EQ(list.FocusedRow(), c.row) << c.keys;
        EXPECT_EQ(list.ListWidget()->model()->index(c.row, 0).data().toString(), c.shown);
    }
}

TEST(TypeAhead, PrefixFromTheStartRowWrappingToTheTop)
{
    // The last row stands for no record, as a "Loading..." row does.
    const char16_t* const names[] = {u"apple", u"Banana", u"berry", u"cherry", u"bAnjo", nullptr};
    const auto nameOf = [&](int row) { return names[row]; };
    struct Case {
        int start;
        const char16_t* typed;
        int row;
    } const cases[] = {
        {0, u"b", 1},                                         // first match at or after the start row
        {2, u"b", 2},       {3, u"b", 4},     {0, u"BAN", 1}, // A-Z folded
        {2, u"ban", 4},     {4, u"apple", 0},                 // wraps to the top
        {5, u"b", 1},                                         // a row without a name is passed over
        {0, u"banjos", -1}, {0, u"x", -1},    {9, u"c", 3},   // a start past the end begins at the top
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindRowByPrefix(6, c.start, c.typed, nameOf), c.row) << c.start;
}

TEST_F(ItemList, BothModesShareSelectionHeaderAndKeys)
{
    RecordingList list({u"one.txt", u"two.txt", u"three.txt"});
    QAbstractItemView* icons = list.ListWidget();
    icons->selectionModel()->select(icons->model()->index(1, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list.SetViewMode(ViewMode::Details);
    auto* details = qobject_cast<QTableView*>(list.ListWidget());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});

    // Enter opens, Shift+Enter asks for new windows, in both modes.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(details), icons}) {
        list.SetViewMode(view == details ? ViewMode::Details : ViewMode::Icons);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier);
        QApplication::sendEvent(view, &enter);
        QApplication::sendEvent(view, &shiftEnter);
    }
    EXPECT_EQ(list.opened, (std::vector<bool>{false, true, false, true}));

    // The icon mode's header is the same header: its arrow, widths and clicks.
    QHeaderView* iconHeader = nullptr;
    for (auto* header : list.findChildren<QHeaderView*>())
        if (header != details->horizontalHeader() && header->orientation() == Qt::Horizontal)
            iconHeader = header;
    ASSERT_NE(iconHeader, nullptr);
    EXPECT_EQ(iconHeader->sectionSize(FolderColumn), 175);
    details->horizontalHeader()->resizeSection(FolderColumn, 210);
    EXPECT_EQ(iconHeader->sectionSize(FolderColumn), 210);
    emit iconHeader->sectionClicked(SizeColumn);
    EXPECT_EQ(list.sorted, std::vector<int>{SizeColumn});
}

TEST_F(ItemList, TheViewNotOnShowFollowsTheCurrentRowAndScrollsToItWhenShown)
{
    std::vector<std::u16string> names;
    for (int i = 0; i < 500; ++i)
        names.push_back(u"item" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u".txt");
    RecordingList list(names);
    list.SetViewMode(ViewMode::Details);
    QAbstractItemView* details = list.ListWidget();
    list.SetViewMode(ViewMode::Icons);
    QAbstractItemView* icons = list.ListWidget();

    for (QAbstractItemView* hidden : {details, icons}) {
        QAbstractItemView* shown = hidden == details ? icons : details;
        list.SetViewMode(shown == details ? ViewMode::Details : ViewMode::Icons);
        const int row = hidden == details ? 450 : 20;
        shown->setCurrentIndex(shown->model()->index(row, 0));
        list.SetViewMode(hidden == details ? ViewMode::Details : ViewMode::Icons);
        QApplication::processEvents();
        EXPECT_EQ(hidden->currentIndex().row(), row);
        EXPECT_TRUE(hidden->viewport()->rect().intersects(hidden->visualRect(hidden->currentIndex())))
            << (hidden == details ? "details" : "icons");
    }
}

// In details the row is the item: the keys across a row scroll it, Home and End go to the
// first and last row, and Tab leaves the list instead of stepping along the cells.
TEST_F(ItemList, DetailsKeysMoveFromRowToRowNotAlongTheCells)
{
    RecordingList list({u"a.txt", u"b.txt", u"c.txt", u"d.txt"});
    list.SetViewMode(ViewMode::Details);
    QAbstractItemView* details = list.ListWidget();
    details->setFocus();
    details->setCurrentIndex(details->model()->index(1, NameColumn));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
    } cases[] = {
        {Qt::Key_End, Qt::NoModifier, 3},  {Qt::Key_Right, Qt::NoModifier, 3},    {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_Left, Qt::NoModifier, 0}, {Qt::Key_End, Qt::ControlModifier, 3}, {Qt::Key_Up, Qt::NoModifier, 2},
        {Qt::Key_Tab, Qt::NoModifier, 2},
    };
    for (const auto& c : cases) {
        QTest::keyClick(details, c.key, c.modifiers);
        EXPECT_EQ(list.FocusedRow(), c.row) << "after key " << c.key;
        EXPECT_EQ(details->currentIndex().column(), NameColumn) << "after key " << c.key;
    }
}

// A list too long to place at once is placed a slice at a time; a row asked for beyond
// the slices placed so far is still scrolled into view.
TEST_F(ItemList, IconsScrollToARowFarDownAListStillBeingPlaced)
{
    RecordingList list(std::vector<std::u16string>(50000, u"item.txt"));
    list.SelectRow(49990);
    QAbstractItemView* icons = list.ListWidget();
    EXPECT_EQ(icons->currentIndex().row(), 49990);
    EXPECT_TRUE(icons->viewport()->rect().intersects(icons->visualRect(icons->currentIndex())));
}

// The name editor of `list`'s first row, opened with a new text typed but not confirmed.
QLineEdit* OpenEditWithText(RecordingList& list, const QString& text)
{
    list.EditName(0);
    auto* editor = list.ListWidget()->viewport()->findChild<QLineEdit*>();
    if (editor)
        editor->setText(text);
    return editor;
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ItemList, OnlyEnterCommitsANameEditWhateverElseEndsIt)
{
    // Each way an open edit can meet its end, and whether the typed text is committed.
    struct Case {
        const char* what;
        std::function<void(RecordingList&, QLineEdit*)> end;
        bool commits;
    } const cases[] = {
        {"Enter", [](RecordingList&, QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_Return); }, true},
        {"Escape", [](RecordingList&, QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_Escape); }, false},
        {"the list disabled for a reload", [](RecordingList& list, QLineEdit*) { list.SetItemsEnabled(false); }, false},
        {"a click elsewhere in the window",
         [](RecordingList& list, QLineEdit*) {
             auto* elsewhere = new QLineEdit(&list);
             elsewhere->show();
             elsewhere->setFocus(Qt::MouseFocusReason);
         },
         false},
        {"the focused row moved on",
         [](RecordingList& list, QLineEdit*) {
             QAbstractItemView* view = list.ListWidget();
             view->selectionModel()->setCurrentIndex(view->model()->index(1, 0), QItemSelectionModel::NoUpdate);
         },
         false},
        {"Tab", [](RecordingList&, QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_Tab); }, false},
    };
    for (const Case& c : cases) {
        RecordingList list({u"banana.txt", u"cherry.txt"});
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        QLineEdit* editor = OpenEditWithText(list, QStringLiteral("partial.txt"));
        ASSERT_NE(editor, nullptr) << c.what;
        editor->setFocus();
        c.end(list, editor);
        Settle();
        EXPECT_EQ(list.model_.committed,
                  c.commits ? std::vector<QString>{QStringLiteral("partial.txt")} : std::vector<QString>{})
            << c.what;
    }
}

TEST_F(ItemList, ANameEditWaitsWithItsTextWhileAnotherWindowHasTheKeys)
{
    RecordingList list({u"banana.txt"});
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    const QPointer<QLineEdit> editor = OpenEditWithText(list, QStringLiteral("partial.txt"));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    Settle();
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), QStringLiteral("partial.txt"));
    EXPECT_TRUE(list.model_.committed.empty());

    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(list.model_.committed, std::vector<QString>{QStringLiteral("partial.txt")});
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
}

// Which way the header's drawn sort arrow points: compares the header drawn with the
// arrow on the Name column against the same header without one, and weighs the changed
// pixels of the arrow's upper half against its lower half (an arrow pointing up is
// wider at the bottom).
enum class Arrow { None, Up, Down };

Arrow DrawnArrow(RecordingList& list, int column, bool ascending)
{
    auto* header = qobject_cast<QTableView*>(list.ListWidget())->horizontalHeader();
    list.SetSortArrow(-1, true);
    const QImage plain = header->grab().toImage();
    list.SetSortArrow(column, ascending);
    const QImage marked = header->grab().toImage();
    std::vector<int> rows;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (marked.pixel(x, y) != plain.pixel(x, y))
                rows.push_back(y);
    if (rows.empty())
        return Arrow::None;
    const int middle2 = rows.front() + rows.back(); // twice the arrow's middle row
    int upper = 0;
    int lower = 0;
    for (int y : rows) {
        if (2 * y < middle2)
            ++upper;
        else if (2 * y > middle2)
            ++lower;
    }
    return lower > upper ? Arrow::Up : Arrow::Down;
}

TEST_F(ItemList, SortArrowPointsUpForAscendingAndDownForDescending)
{
    RecordingList list({u"one.txt", u"two.txt"});
    list.SetViewMode(ViewMode::Details);
    EXPECT_EQ(DrawnArrow(list, NameColumn, true), Arrow::Up);
    EXPECT_EQ(DrawnArrow(list, NameColumn, false), Arrow::Down);
}

} // namespace
