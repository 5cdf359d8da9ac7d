#include "file_browser.h"

#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QHeaderView>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "state/app_state.h"
#include "browser_item_view.h"
#include "drag_feedback.h"
#include "file_browser_file_ops.h"
#include "file_list_model.h"
#include "type_ahead.h"

namespace {

constexpr int kColumnWidths[FileListModel::ColumnCount] = {175, 100, 125, 125};
constexpr int kIconViewMode = 0;
constexpr int kDetailsViewMode = 1;

qint64 MonotonicMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

CFileBrowser::CFileBrowser(HWND frame, QWidget* parent) : QWidget(parent), frame(frame)
{
    BuildViews();
    DragFeedback::Attach(*this);
    // A new window opens in the view type last chosen in any window.
    SetViewMode(appState.viewMode);
    window_ = RegisterWindow(this);
    changeTimer_.setInterval(2000);
    connect(&changeTimer_, &QTimer::timeout, this, &CFileBrowser::PollWatch);
}

CFileBrowser::~CFileBrowser()
{
    // From here on a worker's result is answered with 0 and freed by the worker.
    UnregisterWindow(window_);
    StopWatch();
}

void CFileBrowser::SetNewWindowOpener(NewWindowOpener opener)
{
    newWindowOpener_ = opener;
}

void CFileBrowser::BuildViews()
{
    model_ = new FileListModel(this);

    iconView_ = new BrowserIconView(this);
    iconView_->setModel(model_);
    iconView_->setSelectionRectVisible(true);

    // The header with its sort arrow shows in the icon view too, above the icons.
    iconHeader_ = ConfigureHeader(new QHeaderView(Qt::Horizontal));
    iconHeader_->setModel(model_);
    for (int column = 0; column < FileListModel::ColumnCount; ++column)
        iconHeader_->resizeSection(column, kColumnWidths[column]);
    auto* iconPage = new QWidget;
    auto* iconLayout = new QVBoxLayout(iconPage);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->setSpacing(0);
    iconLayout->addWidget(iconHeader_);
    iconLayout->addWidget(iconView_, 1);

    detailsView_ = new BrowserDetailsView(this);
    detailsView_->setModel(model_);
    detailsView_->setRootIsDecorated(false);
    detailsView_->setItemsExpandable(false);
    detailsView_->setUniformRowHeights(true);
    detailsView_->setAllColumnsShowFocus(true);
    detailsView_->setIconSize(QSize(16, 16));
    detailsView_->setItemDelegate(new LabelTipDelegate(detailsView_));
    ConfigureHeader(detailsView_->header());
    for (int column = 0; column < FileListModel::ColumnCount; ++column)
        detailsView_->setColumnWidth(column, kColumnWidths[column]);

    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(iconView_), static_cast<QAbstractItemView*>(detailsView_)}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // One selection for both views, so that switching the view type keeps it.
    detailsView_->setSelectionModel(iconView_->selectionModel());

    stack_ = new QStackedWidget;
    stack_->addWidget(iconPage);
    stack_->addWidget(detailsView_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);

    // Standing alone, the icon view's header would grow with the page; it keeps the
    // height the details view gives its own.
    iconHeader_->setFixedHeight(detailsView_->header()->sizeHint().height());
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
    mirror(iconHeader_, detailsView_->header());
    mirror(detailsView_->header(), iconHeader_);
    ApplySortArrow();
}

QHeaderView* CFileBrowser::ConfigureHeader(QHeaderView* header)
{
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The section index is the sort key, whatever order the user dragged the columns into.
    connect(header, &QHeaderView::sectionClicked, this, &CFileBrowser::SortBy);
    return header;
}

void CFileBrowser::SetViewMode(int mode)
{
    const bool details = mode == kDetailsViewMode;
    const bool hadFocus = ListWidget()->hasFocus();
    stack_->setCurrentIndex(details ? 1 : 0);
    setFocusProxy(ListWidget());
    if (hadFocus)
        ListWidget()->setFocus();
}

int CFileBrowser::ViewMode() const
{
    return stack_->currentIndex() == 1 ? kDetailsViewMode : kIconViewMode;
}

QAbstractItemView* CFileBrowser::ListWidget() const
{
    if (stack_->currentIndex() == 1)
        return detailsView_;
    return iconView_;
}

bool CFileBrowser::OnCommand(int commandId)
{
    if (commandId == kRefreshCommand) {
        Navigate(path, kind, true);
    } else if (commandId == kComputerCommand) {
        Navigate({}, Computer, false);
    } else if (commandId == kNetworkCommand) {
        Navigate({}, Network, false);
    } else if (commandId >= kFirstRecentCommand && commandId < kFirstRecentCommand + kMaxRecentLocations) {
        const std::size_t i = static_cast<std::size_t>(commandId - kFirstRecentCommand);
        if (i < appState.recentLocations.size())
            NavigateToEntry(appState.recentLocations[i]);
    } else if (commandId >= kFirstBookmarkCommand && commandId <= kLastBookmarkCommand) {
        const std::size_t i = static_cast<std::size_t>(commandId - kFirstBookmarkCommand);
        if (i < appState.bookmarkList.size())
            NavigateToEntry(appState.bookmarkList[i]);
    } else if (commandId == kAddressEditCommand || commandId == kSearchBoxCommand) {
        PostMessageW(frame, WM_APP + 2, static_cast<WPARAM>(commandId), 0);
    } else if (commandId >= kFirstSortCommand && commandId < kFirstSortCommand + 4) {
        SortBy(commandId - kFirstSortCommand);
    } else if (!HandleFileOpCommand(*this, commandId)) {
        return false;
    }
    return true;
}

void CFileBrowser::NavigateToEntry(const Location& place)
{
    // Navigate reorders the recent list, so the entry is copied before it runs.
    const Location copy = place;
    Navigate(copy.path, copy.kind, false);
}

std::vector<int> CFileBrowser::SelectedRows() const
{
    std::vector<int> rows;
    if (loading)
        return rows;
    const QModelIndexList selected = iconView_->selectionModel()->selectedRows();
    rows.reserve(static_cast<std::size_t>(selected.size()));
    for (const QModelIndex& index : selected)
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CFileBrowser::FocusedRow() const
{
    if (loading)
        return -1;
    const QModelIndex current = iconView_->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CFileBrowser::SelectRow(int row)
{
    const QModelIndex index = model_->index(row, 0);
    iconView_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListWidget()->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void CFileBrowser::TypeAhead(const QString& text)
{
    if (text.isEmpty() || loading || !fileList)
        return;
    // Keys typed in quick succession extend the text; a pause starts a new search.
    const qint64 now = MonotonicMilliseconds();
    const bool continuing = !typedText_.isEmpty() && now - lastTypedAt_ <= QApplication::keyboardInputInterval();
    typedText_ = continuing ? typedText_ + text : text;
    lastTypedAt_ = now;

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
    const int row = FindItemByPrefix(*fileList, start, std::u16string_view(reinterpret_cast<const char16_t*>(search.utf16()),
                                                                           static_cast<std::size_t>(search.size())));
    if (row >= 0) {
        SelectRow(row);
    }
}
