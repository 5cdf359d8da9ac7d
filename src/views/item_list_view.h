// The one list of the item windows, the base of the file browser and of the search
// results list: an owner-data list over one OwnerDataModel, shown in two modes, icons
// and details.
//
// What every list does alike lives here:
//   - the header with its sort arrow shows in both modes, and the two headers are one
//     header to the user: widths (from the column table at first) and column order set
//     in one hold in the other; a click on a heading sorts by that column;
//   - one selection and one focused row for both modes, so switching keeps them; a row
//     has the focus only once the user or the owner put it there;
//   - type-ahead from the records: keys typed in quick succession extend the text; a
//     new text, or one letter typed again and again, searches from the row after the
//     focused one, so that repeating a letter steps through the names beginning with it;
//   - Enter opens the selection, Shift+Enter asking for new windows, and so does a
//     double click with the left button; while a name is edited, Enter is the editor's;
//   - tips for names shown cut short, and name editing that selects the part before
//     the extension.
//
// What the lists do differently is the owner's, through the members below:
//   - the mode and arrow at the start: the browser opens in the mode last chosen with
//     the arrow on the name, the search list in details without an arrow;
//   - what Shift+Enter means: new windows in the browser, nothing more in the search;
//   - the pointer hooks: only the browser takes the middle-button gesture and the extra
//     mouse buttons, and draws the gesture's line over the items;
//   - the context menu (from a right click, the menu key or Shift+F10) and the
//     commands it runs.
#pragma once

#include <vector>

#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QString>
#include <QWidget>

#include "state/view_mode.h"

class OwnerDataModel;
class QAbstractItemView;
class QHeaderView;
class QListView;
class QMenu;
class QPoint;
class QStackedWidget;
class QTableView;

class ItemListView : public QWidget {
    Q_OBJECT

public:
    void SetViewMode(ViewMode mode);
    ViewMode CurrentViewMode() const;

    // The item view on show (icons or details), which holds the keyboard focus while the
    // list is in use. Keys meant for the list alone work in both modes when bound to the
    // owner with Qt::WidgetWithChildrenShortcut.
    QAbstractItemView* ListWidget() const;
    // The rows selected, in increasing order, and the row with the keyboard focus (-1:
    // none).
    std::vector<int> SelectedRows() const;
    int FocusedRow() const;

    // Opens the selected rows (Enter, a double click); `newWindow` when Shift was held.
    virtual void OpenSelected(bool newWindow) = 0;
    // A click on a column heading: `column` is the column's index, whatever order the
    // user dragged the columns into.
    virtual void SortBy(int column) = 0;
    // The context menu of the selection at the mouse position; none by default.
    virtual void ShowContextMenu() {}
    // Runs one of the owner's commands; false when the id is not one of them.
    virtual bool OnCommand(int id) = 0;

protected:
    explicit ItemListView(QWidget* parent = nullptr);

    // Builds both views over `model` (owned by the caller), icons on show. Called once
    // by the owner's constructor.
    void BuildViews(OwnerDataModel* model);

    // Gives `row` the focus and the selection alone, and scrolls it into view.
    void SelectRow(int row);
    // Shows the ascending or descending arrow on `column` in both headers; -1: none.
    void SetSortArrow(int column, bool ascending);
    // Starts editing the name of `row`. Enter alone commits the edit; whatever else
    // ends it renames nothing (see ItemDelegate).
    void EditName(int row);
    // Whether a name edit is open.
    bool EditingName() const;
    // Enables or disables both views; the owner's keys keep working.
    void SetItemsEnabled(bool enabled);
    // Shows `menu` at the mouse pointer plus one pixel right and down, wherever the
    // request came from (a right click or the keyboard); the command chosen goes to
    // OnCommand. The menu deletes itself once closed.
    void PopupCommandMenu(QMenu* menu);

    // Mouse events the owner takes before the views do (answering true when it took
    // them), in the viewport's coordinates, and what it draws over the items.
    virtual bool PointerPressed(Qt::MouseButton button, const QPoint& point);
    virtual bool PointerMoved(const QPoint& point);
    virtual bool PointerReleased(Qt::MouseButton button, const QPoint& point);
    virtual void PaintOverItems(QWidget* viewport) const;

private:
    template <class View>
    friend class ListItemView;

    QHeaderView* ConfigureHeader(QHeaderView* header);
    void TypeAhead(const QString& text);

    OwnerDataModel* model_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QHeaderView* iconHeader_ = nullptr;
    QListView* iconView_ = nullptr;
    QTableView* detailsView_ = nullptr;
    // Type-ahead: the text typed so far and the time since its last key.
    QString typedText_;
    QElapsedTimer typedClock_;
    // The cell whose name was last put under edit.
    QPersistentModelIndex editedName_;
};
