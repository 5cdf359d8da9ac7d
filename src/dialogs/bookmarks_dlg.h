// The "Bookmarks" organiser: the process's bookmark list, reordered, removed and opened
// in place. It keeps no copy: each row reads its bookmark when drawn, and every change
// goes straight into the list that is written to the bookmarks file at exit.
//
// There is at most one in the process. It has no owner, counts as an open window (so
// it keeps the process running after the last browser window), and only its close box
// closes it: Enter and Escape do nothing.
#pragma once

#include <functional>

#include "model/location.h"
#include "platform/ui/template_dialog.h"
#include "platform/ui/window_count.h"

class QAbstractItemView;
class QPushButton;
class BookmarkRows;

class CBookmarksDlg : public TemplateDialog {
    Q_OBJECT

public:
    // Opens a bookmark in a new browser window.
    using PlaceOpener = std::function<void(const Location& place)>;

    // Shows the organiser, first creating it centred over `over` when none is open.
    static CBookmarksDlg* Open(QWidget* over, PlaceOpener opener);
    // The open organiser, or null.
    static CBookmarksDlg* Current();

    // The bookmark list changed length elsewhere: the rows follow it, and the selection
    // stays at its row.
    void SetItemCount();

    QAbstractItemView* List() const { return list_; }
    // The first selected row, or -1.
    int SelectedRow() const;

protected:
    void OnCommand(int id) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CBookmarksDlg(PlaceOpener opener);
    ~CBookmarksDlg() override;

    // Swaps bookmarks `row` and `row + step` and keeps the moved one selected.
    void Move(int step);
    void Remove();
    void OpenSelected();
    void Select(int row);

    OpenWindowCount windowCount_;
    PlaceOpener opener_;
    BookmarkRows* rows_ = nullptr;
    QAbstractItemView* list_ = nullptr;
    QPushButton* removeButton_ = nullptr;
};
