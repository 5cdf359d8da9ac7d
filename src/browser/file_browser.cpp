#include "file_browser.h"

#include "drag_feedback.h"
#include "file_browser_file_ops.h"
#include "file_list_model.h"
#include "state/app_state.h"

CFileBrowser::CFileBrowser(HWND frame, QWidget* parent) : ItemListView(parent), frame(frame)
{
    model_ = new FileListModel([this](int row, const QString& text) { return EndRename(row, text); }, this);
    BuildViews(model_);
    ApplySortArrow();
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
    } else if (!HandleFileOpCommand(*this, commandId) && !OnItemCommand(commandId)) {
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
