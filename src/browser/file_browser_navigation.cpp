// Moving between places, the history and the listing hand-over.
#include "file_browser.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QPointer>
#include <QScrollBar>

#include "file_list_model.h"
#include "listing/listing_workers.h"
#include "listing/sorted_sink.h"
#include "listing/trash_listing.h"
#include "model/error_text.h"
#include "model/place_paths.h"
#include "model/recent_places.h"
#include "model/sort_items.h"
#include "platform/kernel/shown_names.h"
#include "platform/kernel/trash.h"
#include "platform/ui/app_messages.h"
#include "platform/ui/owned_hand_over.h"
#include "resources/strings/window_texts.h"
#include "state/app_state.h"
#include "views/error_box.h"

void CFileBrowser::Navigate(std::u16string newPath, LocationKind newKind, bool fromHistory)
{
    // A place no listing serves (a damaged bookmark, say) is refused here, before it
    // could leave the window disabled on a "Loading..." row with nothing on its way.
    if (!IsPlaceKind(newKind))
        return;

    // The same place again is a reload. Paths compare exactly: two folders whose names
    // differ only in case are two places here.
    const bool reload = newKind == kind && newPath == path;
    // A reload (Computer after a device change, say) keeps a mount under way; it never
    // mounts itself: the drive on show was ejected on purpose. Back and Forward have
    // already moved through the history, so they list the place as it is.
    if (!reload) {
        ++navigations_;
        if (!fromHistory && newKind == LocationKind::Folder && MountBeforeShowing(newPath))
            return;
    }
    if (reload)
        fromHistory = true;
    else if (!fromHistory && historyIndex >= 0)
        history[static_cast<std::size_t>(historyIndex)].focusedItem = FocusedRow();
    // A reload keeps the view where it was, so that a folder the watch reloads every few
    // seconds (a download under way) does not keep jumping back to its top. A reload
    // while loading has nothing on show to keep.
    reloadingShownPlace_ = reload && !loading;
    reloadScrollPosition_ = reloadingShownPlace_ ? ListWidget()->verticalScrollBar()->value() : -1;

    EnterLoadingState();
    itemToSelect_.clear();
    kind = newKind;
    path = std::move(newPath);

    // Raised before the worker starts, so that every result carries the generation of
    // the request that started it and only the latest one is shown.
    ++generation;
    StartListing();

    if (!fromHistory) {
        ++historyIndex;
        history.resize(static_cast<std::size_t>(historyIndex));
        history.emplace_back(kind, path);
    }
    if (kind == LocationKind::Server || kind == LocationKind::Folder)
        RememberRecentPlace(appState.recentLocations, kind, path);

    StopWatch();
    // Network folders are not watched. The Trash follows its home Trash, where Delete puts
    // items and from where Restore and Empty Trash take them.
    if (kind == LocationKind::Folder && !path.starts_with(u'\\'))
        StartWatch(path);
    else if (kind == LocationKind::Trash)
        StartWatch(HomeTrashInfoFolder());

    if (frame)
        frame->Navigated(kind, path);
}

void CFileBrowser::NavigateToItem(std::u16string folder, std::u16string name)
{
    Navigate(std::move(folder), LocationKind::Folder, false);
    itemToSelect_ = std::move(name);
}

bool CFileBrowser::CanGoBack() const
{
    return historyIndex > 0;
}

bool CFileBrowser::CanGoForward() const
{
    return historyIndex < static_cast<int>(history.size()) - 1;
}

bool CFileBrowser::CanGoUp() const
{
    return kind == LocationKind::Server || kind == LocationKind::Folder || kind == LocationKind::Trash;
}

void CFileBrowser::GoBack()
{
    if (!CanGoBack())
        return;
    --historyIndex;
    const Location place = history[static_cast<std::size_t>(historyIndex)];
    Navigate(place.path, place.kind, true);
}

void CFileBrowser::GoForward()
{
    if (!CanGoForward())
        return;
    ++historyIndex;
    const Location place = history[static_cast<std::size_t>(historyIndex)];
    Navigate(place.path, place.kind, true);
}

void CFileBrowser::GoUp()
{
    const Location parent = ParentPlace(kind, path);
    if (parent.kind != LocationKind::None)
        Navigate(parent.path, parent.kind, false);
}

void CFileBrowser::StartListing()
{
    const WPARAM tag = static_cast<WPARAM>(static_cast<unsigned>(generation));
    listingSortColumn_ = sortColumn;
    listingSortAscending_ = sortAscending;
    auto toBrowser = SortedFirst(SendOwnedTo<FileList>(window_, WM_LISTING_RESULT, tag), sortAscending, sortColumn);
    switch (kind) {
    case LocationKind::Computer:
        // The Trash is a place of Computer while Delete moves items there.
        StartDriveListing(toBrowser,
                          appState.deleteToTrash ? Translated(kWindowTextContext, kTrashText) : std::u16string());
        break;
    case LocationKind::Network:
        StartServerListing(toBrowser);
        break;
    case LocationKind::Server:
        StartShareListing(path, toBrowser);
        break;
    case LocationKind::Folder:
        StartFolderListing(path, toBrowser);
        break;
    case LocationKind::Trash:
        StartTrashListing(toBrowser);
        break;
    case LocationKind::None: // Navigate takes only the kinds above
        break;
    }
}

void CFileBrowser::EnterLoadingState()
{
    loading = true;
    SetItemsEnabled(false);
    model_->ShowLoading();
    const std::u16string title = Translated(kWindowTextContext, kLoadingText);
    if (frame)
        frame->SetTitle(title);
}

void CFileBrowser::LeaveLoadingState()
{
    loading = false;
    SetItemsEnabled(true);
    const std::u16string title = kind == LocationKind::Computer  ? Translated(kWindowTextContext, kComputerText)
                                 : kind == LocationKind::Network ? Translated(kWindowTextContext, kNetworkText)
                                 : kind == LocationKind::Trash   ? Translated(kWindowTextContext, kTrashText)
                                                                 : ShownName(LastPlaceLevel(path));
    if (frame)
        frame->SetTitle(title);
}

LRESULT CFileBrowser::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_LISTING_RESULT)
        return 0;
    return OnListingResult(static_cast<int>(static_cast<unsigned>(wParam)), ParamPointer<FileList>(lParam));
}

LRESULT CFileBrowser::OnListingResult(int resultGeneration, FileList* list)
{
    // An answer for an older request: the worker keeps its list and frees it.
    if (resultGeneration != generation || !list)
        return 0;

    fileList.reset(list);
    // The worker sorted by the key of its start; a heading clicked meanwhile sorts here.
    if (sortColumn != listingSortColumn_ || sortAscending != listingSortAscending_)
        SortItems(*fileList, sortAscending, sortColumn);
    model_->ShowList(fileList.get(), kind == LocationKind::Computer);
    LeaveLoadingState();
    if (reloadScrollPosition_ >= 0) {
        // The views lay out their rows later by themselves; the scroll range is needed now.
        ListWidget()->doItemsLayout();
        ListWidget()->verticalScrollBar()->setValue(reloadScrollPosition_);
    }
    RestoreFocusedRow();
    if (!itemToSelect_.empty()) {
        const auto item = std::find_if(fileList->begin(), fileList->end(),
                                       [this](const FileDetail& detail) { return detail.name == itemToSelect_; });
        if (item != fileList->end())
            SelectRow(static_cast<int>(item - fileList->begin()));
        itemToSelect_.clear();
    }
    // A reload of the place on show leaves the keyboard where the user has it (the
    // address edit, the search box, the tree); the list takes it back only from nowhere,
    // which is where disabling the list for the reload left it.
    if (window()->isActiveWindow() && (!reloadingShownPlace_ || !window()->focusWidget()))
        ListWidget()->setFocus();

    if (const int error = fileList->error; error != 0) {
        // The box runs its own event loop, in which this window may be closed.
        const QPointer<CFileBrowser> self(this);
        ShowErrorBox(this, kActionAccessLocation, static_cast<DWORD>(error));
        if (!self)
            return 1;
        if (historyIndex > 0)
            GoBack();
        else if (frame)
            frame->CloseSoon();
    }
    return 1;
}

void CFileBrowser::RestoreFocusedRow()
{
    if (historyIndex < 0)
        return;
    // By index alone: if the folder changed meanwhile, another item or none is chosen.
    const int row = history[static_cast<std::size_t>(historyIndex)].focusedItem;
    if (row >= 0 && row < model_->rowCount())
        SelectRow(row);
}
