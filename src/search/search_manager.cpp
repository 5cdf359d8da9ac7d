/*
 * Runs the search results window. The constructor builds a CSearchBrowser, which starts the
 * worker, plus the toolbar with a status label and a busy bar laid over its right end. Toolbar and
 * accelerator commands pass through RouteCommand, which hands unknown ids to the list. Closing
 * never deletes at once: Back restores any owner window, then either destroys the frame or, while
 * the worker runs, asks it to stop and hides, leaving the list's timer to destroy the frame later.
 */
#include "search/search_manager.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QToolBar>

#include "app/frame/file_manager.h"
#include "app/frame/frame_services.h"
#include "app/frame/saved_window_size.h"
#include "model/counted_text.h"
#include "model/path_list.h"
#include "platform/ui/help_topic.h"
#include "platform/ui/translated_text.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"
#include "resources/strings/window_texts.h"
#include "search/engine/look_in_text.h"
#include "search/search_browser.h"
#include "search/search_dlg.h"
#include "views/shared_font.h"

namespace {

constexpr int kSearchHelpTopic = 2;
// Pixel sizes of the status label and busy bar; the offsets are measured back from the toolbar's
// right edge.
constexpr int kStatusWidth = 300;
constexpr int kStatusHeight = 18;
constexpr int kStatusRightOffset = 300;
constexpr int kProgressWidth = 150;
constexpr int kProgressHeight = 14;
constexpr int kProgressRightOffset = 160;

// Back | Stop Search | View Icons, View Details | Advanced Search | Help.
constexpr ToolBarButton kToolBarButtons[] = {
    {ID_GO_BACK, 0},      {0, -1}, {ID_STOP_SEARCH, 1},     {0, -1}, {ID_VIEW_ICONS, 2},
    {ID_VIEW_DETAILS, 3}, {0, -1}, {ID_ADVANCED_SEARCH, 4}, {0, -1}, {ID_HELP, 5},
};

} // namespace

std::u16string SearchFinishedText(int count)
{
    // Reaching kMaxSearchResults shows the too-many-results text instead of a count.
    if (count >= kMaxSearchResults)
        return WindowText(kSearchTooManyResults).toStdU16String();
    const std::u16string items = CountedText(count, Translated(kWindowTextContext, kItemNoun));
    return WindowText(kSearchComplete).arg(QString::fromStdU16String(items)).toStdU16String();
}

CSearchManager* OpenSearchWindow(PathListRef lookIn, const std::u16string& searchText, bool searchContents,
                                 CFileManager* owner)
{
    auto* frame = new CSearchManager(std::move(lookIn), searchText, searchContents, owner);
    // Without an owner the saved size is used; with one, the results window takes the owner's
    // place and geometry, and the owner stays hidden until Back.
    if (owner == nullptr) {
        ApplySavedWindowSize(frame);
    } else {
        frame->setGeometry(owner->geometry());
        owner->hide();
    }
    frame->show();
    return frame;
}

CSearchManager::CSearchManager(PathListRef lookIn, std::u16string searchText, bool searchContents, CFileManager* owner)
    : lookIn(std::move(lookIn)),
      searchText(std::move(searchText)),
      searchContents(searchContents),
      ownerWindow(owner)
{
    // The frame deletes itself only through DestroyFrame, never from a close event.
    setAttribute(Qt::WA_DeleteOnClose, false);
    SetHelpTopic(this, kSearchHelpTopic);

    // The list starts the search as it is made.
    listView = new CSearchBrowser(this);
    connect(listView, &CSearchBrowser::SearchFinished, this, &CSearchManager::OnSearchFinished);
    setCentralWidget(listView);
    // Accelerators act on the list view but route to this window, so list commands still reach the
    // list through RouteCommand's default case.
    accelerators = InstallAccelerators(IDR_BROWSER_ACCELERATORS, listView,
                                       [this](UINT id) { RouteCommand(static_cast<int>(id)); });
    BuildToolBar();
    setWindowTitle(WindowText(kSearchTitle).arg(QString::fromStdU16String(this->searchText)));
    UpdateCommandStates();
}

CSearchManager::~CSearchManager() = default;

void CSearchManager::BuildToolBar()
{
    toolBar = BuildCommandToolBar(this, QStringLiteral("searchToolBar"), IDB_SEARCH_TOOLBAR, kToolBarButtons,
                                  [this](UINT id) { RouteCommand(static_cast<int>(id)); });

    statusText = new QLabel(WindowText(kSearchInProgress), toolBar);
    statusText->setObjectName(QStringLiteral("statusText"));
    statusText->setTextFormat(Qt::PlainText);
    statusText->setFont(SharedFont());
    progressBar = new QProgressBar(toolBar);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // A 0..0 range makes the bar an indeterminate busy indicator.
    progressBar->setRange(0, 0);
    progressBar->setTextVisible(false);
    // The filter places the label and bar again whenever the toolbar is resized.
    toolBar->installEventFilter(this);
    LayOutStatus();
}

QAction* CSearchManager::ToolBarAction(UINT id) const
{
    return FindToolBarCommand(toolBar, id);
}

bool CSearchManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == toolBar && event->type() == QEvent::Resize)
        LayOutStatus();
    return QMainWindow::eventFilter(watched, event);
}

void CSearchManager::LayOutStatus()
{
    // Guards against a call before BuildToolBar has made both widgets.
    if (!statusText || !progressBar)
        return;
    const int right = toolBar->width();
    const int bottom = toolBar->height();
    // The bar covers the right part of the text while the search runs.
    statusText->setGeometry(right - kStatusRightOffset, (bottom - kStatusHeight) / 2, kStatusWidth, kStatusHeight);
    progressBar->setGeometry(right - kProgressRightOffset, (bottom - kProgressHeight) / 2, kProgressWidth,
                             kProgressHeight);
    progressBar->raise();
}

void CSearchManager::OnSearchFinished()
{
    statusText->setText(
        QString::fromStdU16String(SearchFinishedText(listView->job.resultCount.load(std::memory_order_acquire))));
    progressBar->hide();
    UpdateCommandStates();
}

bool CSearchManager::RouteCommand(int id)
{
    switch (id) {
    case ID_GO_BACK:
        // Without an owner window Back has nowhere to return to, and its button is disabled.
        if (ownerWindow)
            Back();
        return true;
    case ID_STOP_SEARCH:
        // Only a request: the worker stops when it sees the flag, and the list's timer then
        // reports the end.
        listView->job.stopRequested.store(true, std::memory_order_relaxed);
        return true;
    case ID_VIEW_ICONS:
        SetViewMode(ViewMode::Icons);
        return true;
    case ID_VIEW_DETAILS:
        SetViewMode(ViewMode::Details);
        return true;
    case ID_ADVANCED_SEARCH:
        OpenAdvancedSearch();
        return true;
    case ID_HELP:
        if (frameServices().showHelp)
            frameServices().showHelp(this, kSearchHelpTopic);
        return true;
    default:
        return listView->OnCommand(id);
    }
}

void CSearchManager::SetViewMode(ViewMode mode)
{
    listViewMode = mode;
    listView->SetViewMode(mode);
    UpdateCommandStates();
}

void CSearchManager::UpdateCommandStates()
{
    ToolBarAction(ID_GO_BACK)->setEnabled(!ownerWindow.isNull());
    // Stop is enabled only while the worker runs; OnSearchFinished calls this again to disable it.
    ToolBarAction(ID_STOP_SEARCH)->setEnabled(!listView->job.workerFinished.load(std::memory_order_acquire));
    ToolBarAction(listViewMode == ViewMode::Icons ? ID_VIEW_ICONS : ID_VIEW_DETAILS)->setChecked(true);
    ToolBarAction(ID_HELP)->setEnabled(static_cast<bool>(frameServices().showHelp));
}

void CSearchManager::OpenAdvancedSearch()
{
    // Reopens the dialog with this window's query, with the look-in paths joined back into one
    // text.
    OpenSearchDialog(searchText, JoinLookInText(lookIn->paths), searchContents);
}

void CSearchManager::closeEvent(QCloseEvent* event)
{
    // The window goes through Back, which waits for the worker when it still runs.
    event->ignore();
    if (ownerWindow)
        ownerWindow->CloseSoon();
    Back();
}

void CSearchManager::Back()
{
    if (ownerWindow) {
        ownerWindow->setGeometry(geometry());
        ownerWindow->show();
    }
    // A finished worker lets the frame go at once; otherwise the stop flag and closePending let
    // CSearchBrowser's timer call DestroyFrame once the worker ends.
    if (listView->job.workerFinished.load(std::memory_order_acquire)) {
        DestroyFrame();
        return;
    }
    listView->job.stopRequested.store(true, std::memory_order_relaxed);
    listView->closePending = true;
    hide();
}

void CSearchManager::DestroyFrame()
{
    // deleteLater, since this can run inside the window's own event or timer handling.
    hide();
    deleteLater();
}
