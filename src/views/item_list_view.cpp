#include "views/item_list_view.h"

#include <algorithm>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/kernel/shown_names.h"
#include "views/item_delegate.h"
#include "views/owner_data_model.h"
#include "views/sort_arrow_style.h"
#include "views/type_ahead.h"

// The behaviour both item views share, handed to their list.
template <class View>
class ListItemView : public View {
public:
    explicit ListItemView(ItemListView* list) : View(list), list_(list) {}

    void keyboardSearch(const QString& search) override { list_->TypeAhead(search); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            this->state() != QAbstractItemView::EditingState) {
            list_->OpenSelected((event->modifiers() & Qt::ShiftModifier) != 0);
            event->accept();
            return;
        }
        // Shift+F10 asks for the context menu as the menu key does.
        if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
            list_->ShowContextMenu();
            event->accept();
            return;
        }
        View::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        // Qt gives the first row the focus when the view gains it without one; here a row
        // has the focus only once the user put it there, so that a place left untouched
        // remembers no row to select when the user comes back.
        const bool hadCurrent = this->currentIndex().isValid();
        View::focusInEvent(event);
        if (!hadCurrent && this->selectionModel())
            this->selectionModel()->clearCurrentIndex();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (list_->PointerPressed(event->button(), event->position().toPoint()))
            event->accept();
        else
            View::mousePressEvent(event);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (list_->PointerMoved(event->position().toPoint()))
            event->accept();
        else
            View::mouseMoveEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (list_->PointerReleased(event->button(), event->position().toPoint()))
            event->accept();
        else
            View::mouseReleaseEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // Only the left button opens; the others' second press is not a press at all.
        if (event->button() != Qt::LeftButton) {
            event->accept();
            return;
        }
        View::mouseDoubleClickEvent(event);
        list_->OpenSelected(false);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        list_->ShowContextMenu();
        event->accept();
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        // The base commits a name edit left open on the row the focus leaves (an arrow
        // key the editor passes on, a row chosen by the program); only Enter renames.
        if (QWidget* editor = previous.isValid() ? this->indexWidget(previous) : nullptr)
            this->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        // Both views share one selection, and with it the current row. The view not on
        // show would lay out every row only to repaint that one (a tenth of a second for
        // a folder of a million items, when the list arrives), so it takes only the common
        // part, which still scrolls to the current row once the view shows.
        if (this->isVisible())
            View::currentChanged(current, previous);
        else
            QAbstractItemView::currentChanged(current, previous);
    }

    void paintEvent(QPaintEvent* event) override
    {
        View::paintEvent(event);
        list_->PaintOverItems(this->viewport());
    }

private:
    ItemListView* list_;
};

namespace {

// Large icons with their names below, in rows that wrap at the view's width. Laid out as a
// flowing list of equal cells rather than as free-standing icons, so that a folder of
// 100,000 items is placed by arithmetic instead of item by item.
class IconItemView final : public ListItemView<QListView> {
public:
    explicit IconItemView(ItemListView* list) : ListItemView<QListView>(list)
    {
        setViewMode(QListView::ListMode);
        setFlow(QListView::LeftToRight);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
        setUniformItemSizes(true);
        // A huge folder is placed a slice at a time between events, so that the window
        // keeps answering while it is; a folder of up to a slice is placed at once.
        setLayoutMode(QListView::Batched);
        setBatchSize(20000);
        setSpacing(4);
        setIconSize(QSize(48, 48));
        setTextElideMode(Qt::ElideMiddle);
        setSelectionRectVisible(true);
        setItemDelegate(new ItemDelegate(true, this));
    }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override
    {
        // A row beyond the slices placed so far has no place yet: the rest are placed
        // now, so that the row asked for is shown. Only a cell this view shows can have
        // a place (the current cell may be in another column, chosen in details).
        if (index.isValid() && index.column() == modelColumn() && !visualRect(index).isValid()) {
            setLayoutMode(QListView::SinglePass);
            doItemsLayout();
            setLayoutMode(QListView::Batched);
        }
        ListItemView<QListView>::scrollTo(index, hint);
    }

protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override
    {
        ListItemView<QListView>::initViewItemOption(option);
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }
};

// Rows of columns under the header. A table, not a tree: a table places its rows by
// arithmetic, where a tree view keeps a record of every row and builds them all anew
// whenever the list changes, which for a folder of a million items froze the window for
// a tenth of a second and more, and held 40 bytes an item. The table is made to look and
// answer the keys as a list of rows does.
class DetailsItemView final : public ListItemView<QTableView> {
public:
    explicit DetailsItemView(ItemListView* list) : ListItemView<QTableView>(list)
    {
        setShowGrid(false);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        setTabKeyNavigation(false);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setIconSize(QSize(16, 16));
        setItemDelegate(new ItemDelegate(false, this));
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setMinimumSectionSize(1);
        FitRowsToFont();
    }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex current = currentIndex();
        switch (action) {
        case MoveHome:
        case MoveEnd: {
            // The first and last row, as in any list; a table would go along the row.
            const int rows = model()->rowCount(rootIndex());
            if (rows == 0)
                return {};
            return model()->index(action == MoveHome ? 0 : rows - 1, current.isValid() ? current.column() : 0,
                                  rootIndex());
        }
        case MoveLeft:
        case MoveRight:
            // The row is the item, so the arrows across it scroll the columns instead.
            horizontalScrollBar()->triggerAction(action == MoveLeft ? QAbstractSlider::SliderSingleStepSub
                                                                    : QAbstractSlider::SliderSingleStepAdd);
            return current;
        default:
            return ListItemView<QTableView>::moveCursor(action, modifiers);
        }
    }

    void paintEvent(QPaintEvent* event) override
    {
        ListItemView<QTableView>::paintEvent(event);
        // The focused row is framed whole, not cell by cell (the delegate draws no frame
        // of its own for a cell of a row).
        const QModelIndex current = currentIndex();
        if (!hasFocus() || !current.isValid())
            return;
        const int y = rowViewportPosition(current.row());
        const int height = rowHeight(current.row());
        if (y + height < 0 || y > viewport()->height())
            return;
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_KeyboardFocusChange;
        frame.backgroundColor = palette().color(
            isEnabled() ? QPalette::Normal : QPalette::Disabled,
            selectionModel()->isRowSelected(current.row(), rootIndex()) ? QPalette::Highlight : QPalette::Base);
        QHeaderView* header = horizontalHeader();
        frame.rect = QRect(-header->offset(), y, header->length(), height);
        QPainter painter(viewport());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }

    void changeEvent(QEvent* event) override
    {
        ListItemView<QTableView>::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            FitRowsToFont();
    }

private:
    // Every row is as tall as a cell with a small icon and a line of text.
    void FitRowsToFont()
    {
        QStyleOptionViewItem cell;
        initViewItemOption(&cell);
        cell.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        cell.text = QStringLiteral("Xg");
        cell.decorationSize = iconSize();
        verticalHeader()->setDefaultSectionSize(
            style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), this).height());
    }
};

} // namespace

ItemListView::ItemListView(QWidget* parent) : QWidget(parent)
{
}

void ItemListView::BuildViews(OwnerDataModel* model)
{
    model_ = model;
    iconView_ = new IconItemView(this);
    iconView_->setModel(model_);
    detailsView_ = new DetailsItemView(this);
    detailsView_->setModel(model_);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(iconView_), static_cast<QAbstractItemView*>(detailsView_)}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // One selection for both views, so that switching the mode keeps it.
    detailsView_->setSelectionModel(iconView_->selectionModel());

    // The header with its sort arrow shows in the icon view too, above the icons.
    iconHeader_ = ConfigureHeader(new QHeaderView(Qt::Horizontal));
    iconHeader_->setModel(model_);
    ConfigureHeader(detailsView_->horizontalHeader());
    // One for every list of the process, living as long as the application.
    static auto* const arrows = new SortArrowStyle(qApp);
    iconHeader_->setStyle(arrows);
    detailsView_->horizontalHeader()->setStyle(arrows);
    for (int column = 0; column < model_->columnCount(); ++column) {
        iconHeader_->resizeSection(column, kListColumns[column].width);
        detailsView_->horizontalHeader()->resizeSection(column, kListColumns[column].width);
    }
    auto* iconPage = new QWidget;
    auto* iconLayout = new QVBoxLayout(iconPage);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->setSpacing(0);
    iconLayout->addWidget(iconHeader_);
    iconLayout->addWidget(iconView_, 1);

    stack_ = new QStackedWidget;
    stack_->addWidget(iconPage);
    stack_->addWidget(detailsView_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    setFocusProxy(iconView_);

    // Standing alone, the icon view's header would grow with the page; it keeps the
    // height the details view gives its own.
    iconHeader_->setFixedHeight(detailsView_->horizontalHeader()->sizeHint().height());
    // The two headers are one header to the user: widths and order follow each other.
    // Repeating a width or a move that is already in place does nothing, so each change
    // crosses over once.
    const auto mirror = [this](QHeaderView* from, QHeaderView* to) {
        connect(from, &QHeaderView::sectionResized, to,
                [to](int section, int, int size) { to->resizeSection(section, size); });
        connect(from, &QHeaderView::sectionMoved, to, [to](int section, int, int newVisual) {
            if (to->visualIndex(section) != newVisual)
                to->moveSection(to->visualIndex(section), newVisual);
        });
    };
    mirror(iconHeader_, detailsView_->horizontalHeader());
    mirror(detailsView_->horizontalHeader(), iconHeader_);
}

QHeaderView* ItemListView::ConfigureHeader(QHeaderView* header)
{
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The section index is the sort key, whatever order the user dragged the columns into.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) { SortBy(section); });
    return header;
}

void ItemListView::SetViewMode(ViewMode mode)
{
    const bool hadFocus = ListWidget()->hasFocus();
    stack_->setCurrentIndex(mode == ViewMode::Details ? 1 : 0);
    setFocusProxy(ListWidget());
    if (hadFocus)
        ListWidget()->setFocus();
}

ViewMode ItemListView::CurrentViewMode() const
{
    return stack_->currentIndex() == 1 ? ViewMode::Details : ViewMode::Icons;
}

QAbstractItemView* ItemListView::ListWidget() const
{
    if (stack_->currentIndex() == 1)
        return detailsView_;
    return iconView_;
}

std::vector<int> ItemListView::SelectedRows() const
{
    std::vector<int> rows;
    const QModelIndexList selected = iconView_->selectionModel()->selectedRows();
    rows.reserve(static_cast<std::size_t>(selected.size()));
    for (const QModelIndex& index : selected)
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int ItemListView::FocusedRow() const
{
    const QModelIndex current = iconView_->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ItemListView::SelectRow(int row)
{
    const QModelIndex index = model_->index(row, 0);
    iconView_->selectionModel()->setCurrentIndex(index,
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListWidget()->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void ItemListView::SetSortArrow(int column, bool ascending)
{
    const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    for (QHeaderView* header : {iconHeader_, detailsView_->horizontalHeader()}) {
        header->setSortIndicatorShown(column >= 0);
        header->setSortIndicator(column, order);
    }
}

void ItemListView::EditName(int row)
{
    QAbstractItemView* view = ListWidget();
    const QModelIndex index = model_->index(row, NameColumn);
    view->setCurrentIndex(index);
    view->edit(index);
    editedName_ = index;
}

bool ItemListView::EditingName() const
{
    return editedName_.isValid() && ListWidget()->indexWidget(editedName_) != nullptr;
}

void ItemListView::SetItemsEnabled(bool enabled)
{
    stack_->setEnabled(enabled);
}

void ItemListView::PopupCommandMenu(QMenu* menu)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
        if (action->data().isValid())
            OnCommand(action->data().toInt());
    });
    menu->popup(QCursor::pos() + QPoint(1, 1));
}

bool ItemListView::PointerPressed(Qt::MouseButton, const QPoint&)
{
    return false;
}

bool ItemListView::PointerMoved(const QPoint&)
{
    return false;
}

bool ItemListView::PointerReleased(Qt::MouseButton, const QPoint&)
{
    return false;
}

void ItemListView::PaintOverItems(QWidget*) const
{
}

void ItemListView::TypeAhead(const QString& text)
{
    if (text.isEmpty())
        return;
    // Keys typed in quick succession extend the text; a pause starts a new search.
    const bool continuing = !typedText_.isEmpty() && typedClock_.isValid() &&
                            typedClock_.elapsed() <= QApplication::keyboardInputInterval();
    typedText_ = continuing ? typedText_ + text : text;
    typedClock_.start();

    // A new search starts after the focused row, so that pressing one letter again
    // and again steps through the names that begin with it; so does the same letter
    // typed several times in a row.
    QString search = typedText_;
    const bool sameLetter = std::all_of(search.begin(), search.end(), [&](QChar c) { return c == search.front(); });
    const int focused = FocusedRow();
    int start = focused;
    if (!continuing || sameLetter) {
        search = search.left(1);
        start = focused + 1;
    }
    // The names are held with stand-ins for the characters a person types as they are.
    const std::u16string prefix = TypedName(search.toStdU16String());
    const int row = FindRowByPrefix(model_->rowCount(), start, prefix, [this](int r) { return model_->ItemName(r); });
    if (row >= 0)
        SelectRow(row);
}
