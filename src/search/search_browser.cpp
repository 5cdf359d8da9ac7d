#include "search/search_browser.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "app/frame/file_manager.h"
#include "browser/clipboard.h"
#include "browser/confirm_delete.h"
#include "browser/error_box.h"
#include "browser/file_browser.h"
#include "browser/name_compare.h"
#include "browser/sort_items.h"
#include "model/path_list.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/shell/shell_execute.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"
#include "search/search_manager.h"
#include "search/search_result_sort.h"
#include "search/search_results_model.h"

namespace {

constexpr int kDeliveryPeriodMs = 500;
constexpr int kColumnWidths[] = {175, 100, 125, 125, 175};
constexpr std::u16string_view kChooserParameters = u"shell32.dll,OpenAs_RunDLL ";

bool IsFolder(const SearchResult& r) { return (r.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// Only the name before the extension is selected when a rename starts, for folders
// too. The editor selects everything once it opens, so the selection is set after that.
class RenameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setEditorData(editor, index);
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            return;
        const int lastDot = edit->text().lastIndexOf(u'.');
        if (lastDot < 0)
            return;
        QMetaObject::invokeMethod(edit, [edit, lastDot] { edit->setSelection(0, lastDot); }, Qt::QueuedConnection);
    }
};

} // namespace

// The icon and details views with what they share: type-ahead from the records, Enter
// and double click opening the selection, and the context menu.
template <class View>
class SearchItemView final : public View {
public:
    explicit SearchItemView(CSearchBrowser* browser) : View(browser), browser(browser) {}

    void keyboardSearch(const QString& search) override { browser->TypeAhead(search); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            this->state() != QAbstractItemView::EditingState) {
            browser->OpenSelected();
            event->accept();
            return;
        }
        View::keyPressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        View::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton && this->indexAt(event->position().toPoint()).isValid())
            browser->OpenSelected();
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        browser->ShowContextMenu();
        event->accept();
    }

private:
    CSearchBrowser* browser;
};

CSearchBrowser::CSearchBrowser(CSearchManager* frame) : QWidget(frame), frame(frame)
{
    model = new SearchResultsModel(
        job, [this](int row, const QString& newName) { return Rename(row, newName); }, this);

    detailsView = new SearchItemView<QTreeView>(this);
    detailsView->setModel(model);
    detailsView->setRootIsDecorated(false);
    detailsView->setUniformRowHeights(true);
    detailsView->setItemsExpandable(false);
    detailsView->setAllColumnsShowFocus(true);
    detailsView->header()->setSectionsMovable(true);
    detailsView->header()->setSectionsClickable(true);
    detailsView->header()->setStretchLastSection(false);
    for (int column = 0; column < SearchResultsModel::ColumnCount; ++column)
        detailsView->header()->resizeSection(column, kColumnWidths[column]);

    iconPage = new QWidget(this);
    iconHeader = new QHeaderView(Qt::Horizontal, iconPage);
    iconHeader->setModel(model);
    iconHeader->setSectionsClickable(true);
    iconHeader->setSectionsMovable(true);
    for (int column = 0; column < SearchResultsModel::ColumnCount; ++column)
        iconHeader->resizeSection(column, kColumnWidths[column]);
    iconView = new SearchItemView<QListView>(this);
    iconView->setParent(iconPage);
    iconView->setModel(model);
    iconView->setSelectionModel(detailsView->selectionModel());
    iconView->setViewMode(QListView::IconMode);
    iconView->setResizeMode(QListView::Adjust);
    iconView->setMovement(QListView::Static);
    iconView->setWordWrap(true);
    iconView->setIconSize(QSize(48, 48));
    iconView->setUniformItemSizes(true);
    auto* iconLayout = new QVBoxLayout(iconPage);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->setSpacing(0);
    iconLayout->addWidget(iconHeader);
    iconLayout->addWidget(iconView);

    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(detailsView), static_cast<QAbstractItemView*>(iconView)}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setItemDelegate(new RenameDelegate(view));
        view->setContextMenuPolicy(Qt::DefaultContextMenu);
    }
    connect(detailsView->header(), &QHeaderView::sectionClicked, this, &CSearchBrowser::SortBy);
    connect(iconHeader, &QHeaderView::sectionClicked, this, &CSearchBrowser::SortBy);

    stack = new QStackedWidget(this);
    stack->addWidget(iconPage);
    stack->addWidget(detailsView);
    stack->setCurrentWidget(detailsView);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack);
    ApplySortArrow();

    // The list view holds its own reference to the look-in list for the job.
    frame->lookIn->AddRef();
    PrepareSearchJob(job, frame->lookIn, frame->searchText, frame->searchContents);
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
    job.lookIn->Release();
}

void CSearchBrowser::OnTimer()
{
    if (job.workerFinished.load(std::memory_order_acquire)) {
        deliveryTimer.stop();
        if (closePending) {
            frame->DestroyFrame();
            return;
        }
        PostMessageW(frame->GetSafeHwnd(), WM_APP + 1, 0, 0);
    }
    model->SetRowCount(job.resultCount.load(std::memory_order_acquire));
}

void CSearchBrowser::SetViewMode(int mode)
{
    const bool hadFocus = ListWidget()->hasFocus();
    stack->setCurrentWidget(mode == 0 ? iconPage : static_cast<QWidget*>(detailsView));
    if (hadFocus)
        ListWidget()->setFocus();
}

QAbstractItemView* CSearchBrowser::ListWidget() const
{
    if (stack->currentWidget() == iconPage)
        return iconView;
    return detailsView;
}

int CSearchBrowser::RowCount() const { return model->rowCount(); }

std::vector<int> CSearchBrowser::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : detailsView->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CSearchBrowser::SortBy(int column)
{
    ToggleSortKey(column, sortColumn, sortAscending);
    ApplySortArrow();
    // Only the rows on show are sorted; the worker never touches their slots again.
    SortSearchResults(job.results, model->rowCount(), sortAscending, sortColumn);
    model->RowsReordered();
}

void CSearchBrowser::ApplySortArrow()
{
    for (QHeaderView* header : {detailsView->header(), iconHeader}) {
        header->setSortIndicatorShown(sortColumn >= 0);
        header->setSortIndicator(sortColumn, sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

int CSearchBrowser::FindRowByPrefix(int start, const QString& prefix) const
{
    const int count = model->rowCount();
    const std::u16string_view typed(reinterpret_cast<const char16_t*>(prefix.utf16()), prefix.size());
    if (count == 0)
        return -1;
    start = std::clamp(start, 0, count - 1);
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        if (StartsWithFolded(model->Record(row).name, typed))
            return row;
    }
    return -1;
}

void CSearchBrowser::TypeAhead(const QString& text)
{
    if (text.isEmpty())
        return;
    // Keys typed in quick succession extend the text; a pause starts a new one, which
    // searches from the row after the current one, so one key repeated steps through
    // the names that begin with it.
    const bool extends = typedClock.isValid() && typedClock.elapsed() < QApplication::keyboardInputInterval();
    typedClock.start();
    typedText = extends ? typedText + text : text;
    QAbstractItemView* view = ListWidget();
    const int current = view->currentIndex().isValid() ? view->currentIndex().row() : 0;
    const int row = FindRowByPrefix(extends ? current : current + 1 < RowCount() ? current + 1 : 0, typedText);
    if (row < 0)
        return;
    const QModelIndex index = model->index(row, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

void CSearchBrowser::ShowContextMenu()
{
    QMenu* menu = BuildContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
        if (action->data().isValid())
            OnCommand(action->data().toInt());
    });
    menu->popup(QCursor::pos() + QPoint(1, 1));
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
    auto remove = [menu](UINT id) {
        if (QAction* action = FindMenuCommand(menu, id))
            action->setVisible(false);
    };
    if (rows.size() == 1) {
        const SearchResult& record = model->Record(rows.front());
        if (!IsFolder(record) || appState.clipboardPaths == nullptr)
            remove(ID_PASTE);
        if (IsFolder(record)) {
            remove(ID_OPEN_IN_NOTEPAD);
            remove(ID_OPEN_WITH_CHOICE);
        } else {
            remove(ID_OPEN_IN_EXPLORER);
            remove(ID_OPEN_COMMAND_PROMPT);
            const std::u16string_view name(record.name);
            const std::size_t dot = name.rfind(u'.');
            if (dot != std::u16string_view::npos && name.size() - dot == 4 &&
                StartsWithFolded(record.name + dot, u".exe"))
                remove(ID_OPEN_WITH_CHOICE);
        }
    }
    // Properties of search hits are not offered yet.
    if (QAction* properties = FindMenuCommand(menu, ID_PROPERTIES))
        properties->setEnabled(false);
    return menu;
}

bool CSearchBrowser::OnCommand(int id)
{
    const std::vector<int> rows = SelectedRows();
    const SearchResult* first = rows.empty() ? nullptr : &model->Record(rows.front());
    switch (id) {
    case ID_OPEN:
        OpenSelected();
        return true;
    case ID_OPEN_CONTAINING_FOLDER:
        if (first)
            OpenFolderInNewWindow(first->folder);
        return true;
    case ID_OPEN_IN_NOTEPAD:
        if (first)
            ShellExecuteW(nullptr, nullptr, u"notepad.exe", first->FullPath().c_str(), first->folder.c_str(),
                          SW_SHOWNORMAL);
        return true;
    case ID_OPEN_WITH_CHOICE:
        if (first) {
            const std::u16string parameters = std::u16string(kChooserParameters) + first->FullPath();
            ShellExecuteW(nullptr, nullptr, u"rundll32.exe", parameters.c_str(), first->folder.c_str(), SW_SHOWNORMAL);
        }
        return true;
    case ID_OPEN_IN_EXPLORER:
        if (first)
            ShellExecuteW(nullptr, nullptr, u"explorer.exe", first->FullPath().c_str(), nullptr, SW_SHOWNORMAL);
        return true;
    case ID_OPEN_COMMAND_PROMPT:
        if (first)
            ShellExecuteW(nullptr, nullptr, u"cmd.exe", nullptr, first->FullPath().c_str(), SW_SHOWNORMAL);
        return true;
    case ID_CUT:
    case ID_COPY:
        CopyToClipboard(id == ID_CUT);
        return true;
    case ID_PASTE:
        if (appState.clipboardPaths != nullptr && rows.size() == 1 && IsFolder(*first))
            PasteClipboardInto(this, first->FullPath() + u'\\');
        return true;
    case ID_DELETE:
        // The paths are taken before the question; nothing while it is open changes them.
        if (!rows.empty())
            ConfirmAndDelete(this, FullPathsOf(rows));
        return true;
    case ID_RENAME:
        StartRename();
        return true;
    default:
        return false;
    }
}

void CSearchBrowser::OpenSelected()
{
    for (int row : SelectedRows()) {
        const SearchResult& record = model->Record(row);
        const std::u16string path = record.FullPath();
        if (IsFolder(record)) {
            OpenFolderInNewWindow(path + u'\\');
            continue;
        }
        if (ShellExecuteW(nullptr, nullptr, path.c_str(), nullptr, record.folder.c_str(), SW_SHOWNORMAL) ==
            SE_ERR_NOASSOC) {
            const std::u16string parameters = std::u16string(kChooserParameters) + path;
            ShellExecuteW(nullptr, nullptr, u"rundll32.exe", parameters.c_str(), record.folder.c_str(), SW_SHOWNORMAL);
        }
    }
}

void CSearchBrowser::OpenFolderInNewWindow(const std::u16string& folderPath)
{
    if (CFileManager* window = CFileManager::OpenNewWindow())
        window->fileBrowser->Navigate(folderPath, Folder, false);
}

void CSearchBrowser::CopyToClipboard(bool cut)
{
    const std::vector<int> rows = SelectedRows();
    if (!rows.empty())
        FillClipboard(FullPathsOf(rows), cut);
}

PathList* CSearchBrowser::FullPathsOf(const std::vector<int>& rows) const
{
    auto* paths = new PathList;
    for (int row : rows)
        paths->Add(model->Record(row).FullPath());
    return paths;
}

void CSearchBrowser::StartRename()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    QAbstractItemView* view = ListWidget();
    const QModelIndex index = model->index(rows.front(), SearchResultsModel::NameColumn);
    view->setCurrentIndex(index);
    view->edit(index);
}

bool CSearchBrowser::Rename(int row, const QString& newName)
{
    SearchResult& record = *job.results[row];
    const std::u16string newText = newName.toStdU16String();
    // An empty text is a cancelled edit, and an unchanged one asks for nothing.
    if (newText.empty() || newText == record.name)
        return false;
    DWORD error = ERROR_SUCCESS;
    if (newText.find_first_of(u"/\\") != std::u16string::npos)
        error = ERROR_INVALID_NAME;
    else if (newText.size() >= MAX_PATH)
        error = ERROR_FILENAME_EXCED_RANGE;
    else if (!MoveFileW(record.FullPath().c_str(), (record.folder + newText).c_str()))
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        // The edit is being committed, often because the focus moves; the box waits
        // until that has settled.
        QMetaObject::invokeMethod(
            this, [this, error] { ShowErrorBox(this, u"rename the selected item", error); }, Qt::QueuedConnection);
        return false;
    }
    newText.copy(record.name, newText.size());
    record.name[newText.size()] = 0;
    return true;
}
