#include "search/search_browser.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QThread>

#include "app/frame/file_manager.h"
#include "browser/file_browser.h"
#include "model/error_text.h"
#include "model/sort_items.h"
#include "platform/kernel/shown_names.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"
#include "search/engine/search_result_sort.h"
#include "search/search_manager.h"
#include "search/search_results_model.h"
#include "views/clipboard.h"
#include "views/confirm_delete.h"
#include "views/error_box.h"
#include "views/file_drag.h"
#include "views/item_menu.h"
#include "views/item_services.h"
#include "views/open_item.h"
#include "views/rename_item.h"

namespace {

constexpr int kDeliveryPeriodMs = 500;

bool IsFolder(const SearchResult& r)
{
    return (r.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

CSearchBrowser::CSearchBrowser(CSearchManager* frame) : ItemListView(frame), frame(frame)
{
    model = new SearchResultsModel(
        job, [this](const QString& newName) { return Rename(newName); }, this);
    BuildViews(model);
    // Hits leave for other programs as the files they are.
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>())
        FileDragSource::Attach(view, [this] { return FullPathsOf(SelectedRows())->paths; });
    // A search window starts in details, whatever mode browser windows use, and with no
    // sort arrow: the hits show in the order found.
    SetViewMode(ViewMode::Details);
    SetSortArrow(sortColumn, sortAscending);

    // The list view holds its own reference to the look-in list for the job.
    lookIn = frame->lookIn.Share();
    PrepareSearchJob(job, lookIn.get(), frame->searchText, frame->searchContents);
    StartSearchWorker(job);
    connect(&deliveryTimer, &QTimer::timeout, this, &CSearchBrowser::OnTimer);
    deliveryTimer.start(kDeliveryPeriodMs);
}

CSearchBrowser::~CSearchBrowser()
{
    // Every path that closes a search window waits for the worker first. Should the
    // window go some other way (the application ending), the worker must still never
    // write into a freed job, so it is stopped and awaited here.
    job.stopRequested.store(true, std::memory_order_relaxed);
    while (!job.workerFinished.load(std::memory_order_acquire))
        QThread::msleep(5);
    const int count = job.resultCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
        delete job.results[i];
}

void CSearchBrowser::OnTimer()
{
    if (job.workerFinished.load(std::memory_order_acquire)) {
        deliveryTimer.stop();
        if (closePending) {
            frame->DestroyFrame();
            return;
        }
        emit SearchFinished();
    }
    model->SetRowCount(job.resultCount.load(std::memory_order_acquire));
}

int CSearchBrowser::RowCount() const
{
    return model->rowCount();
}

void CSearchBrowser::SortBy(int column)
{
    ToggleSortKey(column, sortColumn, sortAscending);
    SetSortArrow(sortColumn, sortAscending);
    // Only the rows on show are sorted; the worker never touches their slots again.
    SortSearchResults(job.results, model->rowCount(), sortAscending, sortColumn);
    model->RowsReordered();
}

void CSearchBrowser::ShowContextMenu()
{
    if (QMenu* menu = BuildContextMenu())
        PopupCommandMenu(menu);
}

QMenu* CSearchBrowser::BuildContextMenu()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return nullptr;
    QMenu* menu = LoadPopupMenu(IDR_SEARCH_MENU, rows.size() == 1 ? 0 : 1, this);
    if (!menu)
        return nullptr;
    menu->setDefaultAction(FindMenuCommand(menu, ID_OPEN));
    if (rows.size() == 1) {
        const SearchResult& record = model->Record(rows.front());
        TrimOneItemMenu(menu, record.name, IsFolder(record));
        NameProgramsInMenu(menu);
    }
    return menu;
}

bool CSearchBrowser::OnCommand(int id)
{
    const std::vector<int> rows = SelectedRows();
    const SearchResult* first = rows.empty() ? nullptr : &model->Record(rows.front());
    switch (id) {
    case ID_OPEN:
        OpenSelected(false);
        return true;
    case ID_OPEN_CONTAINING_FOLDER:
        if (first)
            OpenFolderInNewWindow(first->folder);
        return true;
    case ID_OPEN_IN_NOTEPAD:
    case ID_OPEN_WITH_CHOICE:
    case ID_OPEN_IN_EXPLORER:
    case ID_OPEN_COMMAND_PROMPT:
        if (first && id == ID_OPEN_IN_EXPLORER)
            OpenFolderInNewWindow(first->FullPath() + u'\\');
        else if (first)
            RunOpenInCommand(this, id, first->FullPath(), first->folder);
        return true;
    case ID_CUT:
    case ID_COPY:
        if (!rows.empty())
            FillClipboard(FullPathsOf(rows), id == ID_CUT);
        return true;
    case ID_PASTE:
        if (ClipboardHoldsList() && rows.size() == 1 && IsFolder(*first))
            PasteClipboardInto(this, first->FullPath() + u'\\');
        return true;
    case ID_DELETE:
    case ID_DELETE_PERMANENTLY:
        // The paths are taken before the question; nothing while it is open changes them.
        if (!rows.empty())
            ConfirmAndDelete(this, FullPathsOf(rows), id == ID_DELETE ? DeleteWay::AsSet : DeleteWay::Permanently);
        return true;
    case ID_RENAME:
        if (!rows.empty()) {
            renaming = job.results[rows.front()];
            EditName(rows.front());
        }
        return true;
    case ID_PROPERTIES:
        if (!rows.empty())
            ShowItemProperties(this, FullPathsOf(rows));
        return true;
    default:
        return false;
    }
}

void CSearchBrowser::OpenSelected(bool)
{
    for (int row : SelectedRows()) {
        const SearchResult& record = model->Record(row);
        if (IsFolder(record))
            OpenFolderInNewWindow(record.FullPath() + u'\\');
        else
            OpenFile(this, record.FullPath(), record.folder);
    }
}

void CSearchBrowser::OpenFolderInNewWindow(const std::u16string& folderPath)
{
    if (CFileManager* window = CFileManager::OpenNewWindow())
        window->fileBrowser->Navigate(folderPath, LocationKind::Folder, false);
}

PathListRef CSearchBrowser::FullPathsOf(const std::vector<int>& rows) const
{
    PathListRef paths = PathListRef::New();
    for (int row : rows)
        paths->Add(model->Record(row).FullPath());
    return paths;
}

bool CSearchBrowser::Rename(const QString& newName)
{
    if (!renaming)
        return false;
    SearchResult& record = *renaming;
    const std::u16string newText = TypedName(newName.toStdU16String());
    // An empty text is a cancelled edit, and an unchanged one asks for nothing.
    if (newText.empty() || newText == record.name)
        return false;
    if (const DWORD error = RenameItem(record.folder, record.name, newText); error != ERROR_SUCCESS) {
        ShowErrorBoxLater(this, kActionRenameSelectedItem, error);
        return false;
    }
    newText.copy(record.name, newText.size());
    record.name[newText.size()] = 0;
    return true;
}
