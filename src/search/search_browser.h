// The list that fills a search results window: it holds the search's job, starts the
// worker, shows the hits as they arrive, sorts them and offers the item commands on them.
//
// The hits lie in many folders and each carries its own, so every path comes from the
// row's record. Folders open in new browser windows, never here. Nothing refreshes the
// list after a change: deleted or moved items stay listed as found.
#pragma once

#include <vector>

#include <QTimer>

#include "model/path_list_ref.h"
#include "search/engine/search_job.h"
#include "views/item_list_view.h"

class CSearchManager;
class QMenu;
class SearchResultsModel;

class CSearchBrowser : public ItemListView {
    Q_OBJECT

public:
    // Starts the search of `frame`'s query at once; SearchFinished follows when the worker
    // has finished.
    explicit CSearchBrowser(CSearchManager* frame);
    ~CSearchBrowser() override;

    // Chooses the sort key, or reverses the direction when it is the current key, and
    // sorts the hits found so far.
    void SortBy(int column) override;
    // The item commands of this list; false when the id is not one of them.
    bool OnCommand(int id) override;

    // The rows on show: the hits the timer has picked up so far.
    int RowCount() const;
    // The context menu of the selection at the mouse position; nothing without one.
    void ShowContextMenu() override;
    // IDR_SEARCH_MENU trimmed for the selection: its first popup for one row, its second for
    // several; null when nothing is selected. The caller owns it.
    QMenu* BuildContextMenu();

    // Sort key, a column 0-4 (name, size, date modified, type, folder); -1 until the
    // first header click: the hits show in the order found.
    int sortColumn = -1;
    bool sortAscending = true;
    CSearchManager* frame;
    SearchJob job;
    // The window was closed while the worker still ran: it goes when the worker ends.
    bool closePending = false;

signals:
    // The worker has finished (and the window is staying).
    void SearchFinished();

private:
    // Folders open in new browser windows and files with their programs; Shift makes
    // no difference here.
    void OpenSelected(bool newWindow) override;
    void OnTimer();
    void OpenFolderInNewWindow(const std::u16string& folderPath);
    // A new list of the rows' full paths, in the rows' order.
    PathListRef FullPathsOf(const std::vector<int>& rows) const;
    // Renames the hit the edit began on, wherever a re-sort has moved it since.
    bool Rename(const QString& newName);

    // The list view's own reference to the look-in list, which the job reads.
    PathListRef lookIn;
    SearchResultsModel* model = nullptr;
    QTimer deliveryTimer;
    // The hit whose name is under edit, taken when the edit starts.
    SearchResult* renaming = nullptr;
};
