#include "file_browser.h"

#include "browser_drops.h"
#include "drag_feedback.h"
#include "file_browser_file_ops.h"
#include "file_list_model.h"
#include "platform/base/path_forms.h"
#include "platform/shell/desktop_paths.h"
#include "resources/resource_ids.h"
#include "state/app_state.h"

CFileBrowser::CFileBrowser(BrowserFrame* frame, QWidget* parent) : ItemListView(parent), frame(frame)
{
    model_ = new FileListModel([this](int row, const QString& text) { return EndRename(row, text); }, this);
    BuildViews(model_);
    ApplySortArrow();
    DragFeedback::Attach(*this);
    AcceptFileDrops(*this);
    // A new window opens in the view type last chosen in any window.
    SetViewMode(appState.viewMode);
    window_ = RegisterWindow(this);
    changeTimer_.setInterval(2000);
    connect(&changeTimer_, &QTimer::timeout, this, &CFileBrowser::PollWatch);
    FollowDeviceChanges();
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
    const UINT id = static_cast<UINT>(commandId);
    if (id == ID_REFRESH) {
        Navigate(path, kind, true);
    } else if (id == ID_GO_COMPUTER) {
        Navigate({}, LocationKind::Computer, false);
    } else if (id == ID_GO_NETWORK) {
        Navigate({}, LocationKind::Network, false);
    } else if (id >= ID_RECENT_FIRST && id <= ID_RECENT_LAST) {
        const std::size_t i = id - ID_RECENT_FIRST;
        if (i < appState.recentLocations.size())
            NavigateToEntry(appState.recentLocations[i]);
    } else if (id >= ID_BOOKMARK_FIRST && id <= ID_BOOKMARK_LAST) {
        const std::size_t i = id - ID_BOOKMARK_FIRST;
        if (i < appState.bookmarkList.size())
            NavigateToEntry(appState.bookmarkList[i]);
    } else if (id == IDC_ADDRESS_EDIT || id == IDC_SEARCH_BOX) {
        if (frame)
            frame->ShowEdit(static_cast<int>(id));
    } else if (id >= ID_SORT_BY_NAME && id <= ID_SORT_BY_TYPE) {
        SortBy(static_cast<int>(id - ID_SORT_BY_NAME));
    } else if (!HandleFileOpCommand(*this, commandId) && !OnItemCommand(commandId)) {
        return false;
    }
    return true;
}

void CFileBrowser::NavigateToEntry(const Location& place)
{
    // Navigate reorders the recent list, so the entry is copied before it runs.
    Location copy = place;
    // A bookmark written by hand may name its place the desktop's way (smb://server/share).
    if (std::u16string resolved; DrivePathOfDesktopPlace(copy.path, {}, resolved)) {
        copy.kind = IsServerPath(resolved) ? LocationKind::Server : LocationKind::Folder;
        copy.path = WithTrailingBackslash(std::move(resolved));
    }
    Navigate(copy.path, copy.kind, false);
}
