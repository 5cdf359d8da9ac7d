// The list that fills a search results window: it holds the search's job, starts the
// worker, shows the hits as they arrive, sorts them and offers the item commands on them.
//
// The hits lie in many folders and each carries its own, so every path comes from the
// row's record. Folders open in new browser windows, never here. Nothing refreshes the
// list after a change: deleted or moved items stay listed as found.
#pragma once

#include <vector>

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "search/search_job.h"

class CSearchManager;
class PathList;
class QAbstractItemView;
class QHeaderView;
class QListView;
class QMenu;
class QStackedWidget;
class QTreeView;
class SearchResultsModel;

class CSearchBrowser : public QWidget {
    Q_OBJECT

public:
    // Starts the search of `frame`'s query at once; the frame receives WM_APP + 1 when
    // the worker has finished.
    explicit CSearchBrowser(CSearchManager* frame);
    ~CSearchBrowser() override;

    // 0 = icons, 1 = details; the header with its sort arrow shows in both.
    void SetViewMode(int mode);
    // Chooses the sort key, or reverses the direction when it is the current key, and
    // sorts the hits found so far.
    void SortBy(int column);
    // The item commands of this list; false when the id is not one of them.
    bool OnCommand(int id);

    // The rows selected, in increasing order.
    std::vector<int> SelectedRows() const;
    // The rows on show: the hits the timer has picked up so far.
    int RowCount() const;
    // The item view on show; it holds the keyboard focus while the list is in use.
    QAbstractItemView* ListWidget() const;
    // The context menu of the selection at the mouse position; nothing without one.
    void ShowContextMenu();
    // Menu 150 trimmed for the selection: its first popup for one row, its second for
    // several; null when nothing is selected. The caller owns it.
    QMenu* BuildContextMenu();
    // Type-ahead: the first row from `start`, wrapping to the top, whose name begins
    // with `prefix` (A-Z folded); -1 when none.
    int FindRowByPrefix(int start, const QString& prefix) const;

    // Sort key, a column 0-4 (name, size, date modified, type, folder); -1 until the
    // first header click: the hits show in the order found.
    int sortColumn = -1;
    bool sortAscending = true;
    CSearchManager* frame;
    SearchJob job;
    // The window was closed while the worker still ran: it goes when the worker ends.
    bool closePending = false;

private:
    template <class View>
    friend class SearchItemView;

    void OnTimer();
    void TypeAhead(const QString& text);
    void OpenSelected();
    void OpenFolderInNewWindow(const std::u16string& folderPath);
    void CopyToClipboard(bool cut);
    // A new list (one reference) of the rows' full paths, in the rows' order.
    PathList* FullPathsOf(const std::vector<int>& rows) const;
    void StartRename();
    bool Rename(int row, const QString& newName);
    void ApplySortArrow();

    SearchResultsModel* model = nullptr;
    QStackedWidget* stack = nullptr;
    QWidget* iconPage = nullptr;
    QHeaderView* iconHeader = nullptr;
    QListView* iconView = nullptr;
    QTreeView* detailsView = nullptr;
    QTimer deliveryTimer;
    QString typedText;
    QElapsedTimer typedClock;
};
