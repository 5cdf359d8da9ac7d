// The list on the right of every browser window: one place at a time, its history,
// the listing hand-over and the opening of items.
//
// The class is split by concern over several files: navigation and the listing
// hand-over (file_browser_navigation.cpp), opening items (file_browser_open.cpp),
// sorting (file_browser_sort.cpp), the mouse gesture and extra buttons
// (file_browser_gesture.cpp), the change watch (file_browser_watch.cpp), the item
// commands and context menu (file_browser_items.cpp) and the other commands
// (file_browser.cpp). The two-mode list it shows the place in is the item
// list shared with the search results; the item commands and drag feedback sit beside
// them in files of their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QPoint>
#include <QTimer>

#include "browser_frame.h"
#include "model/file_list.h"
#include "model/location.h"
#include "platform/ui/window_messages.h"
#include "views/item_list_view.h"

class FileListModel;
class QMenu;

class CFileBrowser : public ItemListView, public MessageTarget {
    Q_OBJECT

public:
    // `frame` is the browser window holding this view, told of every navigation and
    // asked for the address edit and search box; null when the view stands alone.
    explicit CFileBrowser(BrowserFrame* frame = nullptr, QWidget* parent = nullptr);
    ~CFileBrowser() override;

    // Opens a new browser window and returns its browser, not yet navigated; null when
    // the window could not be created. Set once by the application; while unset, items
    // asked to open in a new window open in this view instead.
    using NewWindowOpener = CFileBrowser* (*)();
    static void SetNewWindowOpener(NewWindowOpener opener);

    // Shows a place. `fromHistory` replays a history entry or reloads the place on show:
    // no history entry is added and no focused row is saved. The listing arrives later.
    void Navigate(std::u16string path, LocationKind kind, bool fromHistory);
    // Shows the folder `folder` with the item `name` selected once the listing is in.
    void NavigateToItem(std::u16string folder, std::u16string name);
    void GoBack();
    void GoForward();
    void GoUp();
    bool CanGoBack() const;
    bool CanGoForward() const;
    bool CanGoUp() const;

    // Opens the selected rows, or one row: enters folders, drives, servers and shares,
    // launches files. New windows when asked (Shift+Enter), when several rows are
    // selected, or when the preference says so.
    void OpenSelected(bool newWindow) override;
    void OpenItem(int index, bool newWindow);

    // Chooses the sort key, or reverses the direction when it is the current key.
    void SortBy(int column) override;

    // Runs a command of the frame's accelerators and menus that this view handles:
    // Refresh, Computer, Network, a recent place, a bookmark, a sort key, the address
    // edit and search box keys, or an item command (open, open in, rename, new folder and
    // file, cut, copy, paste, delete, properties, bookmarks, the network and disk
    // dialogs). False for any other id.
    bool OnCommand(int commandId) override;

    // The context menu for the place and the selection (null where there is none); the
    // caller owns it. ShowContextMenu shows it at the mouse pointer.
    QMenu* BuildContextMenu();
    void ShowContextMenu() override;

    // This view's handle for the listing hand-over.
    HWND Window() const { return window_; }

    // The listing hand-over (WM_LISTING_RESULT from a listing worker).
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Number of the latest listing request; raised by one before each worker starts.
    int generation = -1;
    // The items on show, in display order: row i is element i.
    std::unique_ptr<FileList> fileList;
    // From the start of a navigation until its result has been taken.
    bool loading = false;
    // The place on show: a LocationKind and its path (empty for Computer and Network,
    // \\server\ for a server, a folder path ending with a backslash).
    LocationKind kind = LocationKind::None;
    std::u16string path;
    // The places visited in this window, oldest first, and the one on show.
    std::vector<Location> history;
    int historyIndex = -1;
    // Sort key (a column 0-3: name, size, date modified, type) and direction.
    int sortColumn = 0;
    bool sortAscending = true;
    // The browser window that holds this view; may be null.
    BrowserFrame* frame = nullptr;
    // The middle-button gesture, in the item view's viewport coordinates.
    bool gestureActive = false;
    QPoint gestureStart;
    QPoint gestureEnd;
    // The watch on the local folder on show, polled every two seconds.
    HANDLE changeHandle = INVALID_HANDLE_VALUE;
    // The next signalled change does not reload the folder (set after an in-place rename).
    bool ignoreNextChange = false;

protected:
    // The middle-button gesture and the extra mouse buttons, which only the browser
    // takes, and the gesture's line over the items.
    bool PointerPressed(Qt::MouseButton button, const QPoint& point) override;
    bool PointerMoved(const QPoint& point) override;
    bool PointerReleased(Qt::MouseButton button, const QPoint& point) override;
    void PaintOverItems(QWidget* viewport) const override;

private:
    // Navigation and the listing hand-over.
    LRESULT OnListingResult(int resultGeneration, FileList* list);
    void EnterLoadingState();
    void LeaveLoadingState();
    void StartListing();
    void RestoreFocusedRow();
    void NavigateToEntry(const Location& place);

    // Sorting.
    void ApplySortArrow();

    // The item commands.
    bool OnItemCommand(int commandId);
    void RunOpenIn(int commandId);
    void StartRename();
    bool EndRename(int row, const QString& text);
    bool RelabelDrive(const QString& text);

    // Drives of the device service (file_browser_devices.cpp).
    void FollowDeviceChanges();
    void ShowDeviceChange();
    // Mounts the row's drive and then opens it; false when it needs no mounting.
    bool MountAndOpen(const FileDetail& item, bool newWindow);
    // A folder on a drive the device service has not mounted yet (reached through the
    // tree or a typed address) is shown once the drive is mounted; true when that was
    // asked, and Navigate stops there.
    bool MountBeforeShowing(const std::u16string& folder);
    void EjectSelectedDrive();
    void RelabelThroughService(const std::u16string& label);
    bool RenameRecord(const QString& text);
    void CreateItem(bool folder);
    void ShowProperties();
    void BookmarkThisPlace();
    void OrganizeBookmarks();

    // The change watch.
    void StopWatch();
    // Reloads the place on show whenever `folder` changes.
    void StartWatch(const std::u16string& folder);
    void PollWatch();

    static inline NewWindowOpener newWindowOpener_ = nullptr;

    HWND window_ = nullptr;
    FileListModel* model_ = nullptr;
    QTimer changeTimer_;
    // The listing on its way reloads the place that was on show, and where the view was
    // scrolled to then (-1 for any other listing).
    bool reloadingShownPlace_ = false;
    int reloadScrollPosition_ = -1;
    // The sort key the listing on its way was started with, by which its worker sorts it.
    int listingSortColumn_ = 0;
    bool listingSortAscending_ = true;
    // The item that the listing on its way selects (NavigateToItem); empty for none.
    std::u16string itemToSelect_;
    // What the name edit under way acts on, taken when it starts: the folder on show and
    // the item's name, or the drive's root. A re-sort or another window meanwhile cannot
    // turn the edit onto another item.
    std::u16string renameFolder_;
    std::u16string renameName_;
    // The device service's key and file system type of the drive being relabelled, when
    // the service writes its label.
    std::string renameVolumeKey_;
    std::string renameFileSystem_;
    // Counts the places asked for (reloads aside), so that a mount answered late shows
    // its drive only if the user has asked for nothing else meanwhile.
    int navigations_ = 0;
};
