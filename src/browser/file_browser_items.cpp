// The item commands of the file list and its context menu: opening in other programs,
// renaming in place (names and drive labels), new folders and files, properties,
// bookmarks, and the network and disk dialogs.
#include "file_browser.h"

#include <QApplication>
#include <QPointer>

#include "browser_menu.h"
#include "dialogs/bookmarks_dlg.h"
#include "dialogs/input_dlg.h"
#include "file_list_model.h"
#include "model/drive_name.h"
#include "model/error_text.h"
#include "platform/kernel/change_notify.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/host_path.h"
#include "platform/kernel/shown_names.h"
#include "platform/kernel/volumes.h"
#include "platform/ui/translated_text.h"
#include "resources/resource_ids.h"
#include "resources/strings/window_texts.h"
#include "selected_paths.h"
#include "service_drive.h"
#include "state/app_state.h"
#include "views/error_box.h"
#include "views/item_services.h"
#include "views/open_item.h"
#include "views/rename_item.h"

QMenu* CFileBrowser::BuildContextMenu()
{
    if (loading)
        return nullptr;
    return BuildPlaceMenu(kind, fileList.get(), SelectedRows(), sortColumn, this);
}

void CFileBrowser::ShowContextMenu()
{
    if (QMenu* menu = BuildContextMenu())
        PopupCommandMenu(menu);
}

bool CFileBrowser::OnItemCommand(int commandId)
{
    switch (commandId) {
    case ID_OPEN:
        OpenSelected(false);
        return true;
    case ID_OPEN_IN_NEW_WINDOW:
        OpenSelected(true);
        return true;
    case ID_OPEN_IN_NOTEPAD:
    case ID_OPEN_WITH_CHOICE:
    case ID_OPEN_IN_EXPLORER:
    case ID_OPEN_COMMAND_PROMPT:
        RunOpenIn(commandId);
        return true;
    case ID_MANAGE_DISKS:
        StartDiskManagement(this);
        return true;
    case ID_MAP_NETWORK_DRIVE:
        MapNetworkDrive();
        return true;
    case ID_DISCONNECT_NETWORK_DRIVE:
        DisconnectNetworkDrive();
        return true;
    case ID_EJECT:
        EjectSelectedDrive();
        return true;
    case ID_RENAME:
        StartRename();
        return true;
    case ID_PROPERTIES:
        ShowProperties();
        return true;
    case ID_NEW_FOLDER:
        CreateItem(true);
        return true;
    case ID_NEW_FILE:
        CreateItem(false);
        return true;
    case ID_BOOKMARK_THIS:
        BookmarkThisPlace();
        return true;
    case ID_ORGANIZE_BOOKMARKS:
        OrganizeBookmarks();
        return true;
    default:
        return false;
    }
}

void CFileBrowser::RunOpenIn(int commandId)
{
    const std::vector<int> rows = SelectedRows();
    if (loading || !fileList || rows.empty())
        return;
    // "Open in" Tarnwick is a new window of this program on the folder.
    if (commandId == ID_OPEN_IN_EXPLORER)
        OpenItem(rows.front(), true);
    else
        RunOpenInCommand(this, commandId, path + (*fileList)[rows.front()].name, path);
}

void CFileBrowser::StartRename()
{
    const std::vector<int> rows = SelectedRows();
    if (loading || !fileList || rows.empty())
        return;
    const int row = rows.front();
    const FileDetail& item = (*fileList)[row];
    bool allowed = false;
    if (kind == LocationKind::Computer) {
        // Only drives whose label can be written take a new one; elsewhere the edit
        // would open only to fail once the user has typed.
        const std::u16string root = DriveRootPath(item.driveLetter);
        allowed = CanSetVolumeLabel(root.c_str());
        renameFolder_ = root;
        Drive drive;
        const bool throughService = ServiceDriveOfRow(item, drive) && drive.serviceLabels;
        renameVolumeKey_ = throughService ? drive.volumeKey : std::string();
        renameFileSystem_ = throughService ? Utf16ToUtf8(drive.fileSystem) : std::string();
    } else if (kind == LocationKind::Folder) {
        allowed = true;
        renameFolder_ = path;
    }
    if (!allowed) {
        QApplication::beep();
        return;
    }
    renameName_ = item.name;
    EditName(row);
}

bool CFileBrowser::EndRename(int, const QString& text)
{
    if (kind == LocationKind::Computer)
        return RelabelDrive(text);
    return RenameRecord(text);
}

bool CFileBrowser::RelabelDrive(const QString& text)
{
    // An empty text removes the label.
    const std::u16string label = text.toStdU16String();
    if (!renameVolumeKey_.empty()) {
        // The service writes it, with polkit's leave, and Computer shows the new label
        // when the service reports it.
        RelabelThroughService(label);
        return false;
    }
    if (!SetVolumeLabelW(renameFolder_.c_str(), label.c_str())) {
        ShowErrorBoxLater(this, kActionChangeDriveLabel, GetLastError());
        return false;
    }
    // The drives are listed again once the edit has closed: a reload now would pull
    // the rows from under the editor that is committing.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (kind == LocationKind::Computer)
                Navigate({}, LocationKind::Computer, true);
        },
        Qt::QueuedConnection);
    return false;
}

bool CFileBrowser::RenameRecord(const QString& text)
{
    const std::u16string newName = TypedName(text.toStdU16String());
    // An empty text asks for nothing, and neither does the same name.
    if (newName.empty() || newName == renameName_)
        return false;
    // A change seen while the edit was open is still to be shown: the reload it is due
    // shows this rename too.
    const bool changeWaiting =
        changeHandle != INVALID_HANDLE_VALUE && WaitForSingleObject(changeHandle, 0) == WAIT_OBJECT_0;
    if (const DWORD error = RenameItem(renameFolder_, renameName_, newName); error != ERROR_SUCCESS) {
        ShowErrorBoxLater(this, kActionRenameSelectedItem, error);
        return false;
    }
    // The record is renamed where it lies: no re-sort, and its type and icon stay those
    // of the old name until the folder is listed again.
    if (!fileList || path != renameFolder_)
        return false;
    for (FileDetail& item : *fileList) {
        if (renameName_ == item.name) {
            fileList->SetName(item, newName);
            break;
        }
    }
    // The change notice our own rename causes would only list the folder again.
    ignoreNextChange = !changeWaiting;
    model_->RowsReordered();
    return false;
}

void CFileBrowser::CreateItem(bool folder)
{
    if (kind != LocationKind::Folder)
        return;
    // Where the item goes is taken now: a reload while the question is open, or this
    // view moving elsewhere, does not move it.
    const std::u16string folderPath = path;
    const QPointer<CInputDlg> dialog = new CInputDlg(this);
    dialog->caption = WindowText(folder ? kNewFolderCaption : kNewFileCaption);
    dialog->prompt = WindowText(folder ? kNewFolderPrompt : kNewFilePrompt);
    const bool accepted = dialog->DoModal() == IDOK && dialog;
    const std::u16string answer = dialog ? TypedName(dialog->answer.toStdU16String()) : std::u16string();
    delete dialog;
    if (!accepted)
        return;

    // The answer is one name, whose every character a Linux name may hold but a slash,
    // which would put the item in another folder.
    if (answer.find(u'/') != std::u16string::npos) {
        ShowErrorBox(this, folder ? kActionCreateFolder : kActionCreateFile, ERROR_INVALID_NAME);
        return;
    }
    const std::u16string target = folderPath + answer;
    BOOL created;
    if (folder) {
        created = CreateDirectoryW(target.c_str(), nullptr);
    } else {
        // Created new or not at all: an existing file is never opened, let alone emptied.
        const HANDLE file = CreateFileW(target.c_str(), 0, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        created = file != INVALID_HANDLE_VALUE;
        if (created)
            CloseHandle(file);
    }
    if (!created) {
        ShowErrorBox(this, folder ? kActionCreateFolder : kActionCreateFile, GetLastError());
        return;
    }
    if (kind == LocationKind::Folder && path == folderPath)
        Navigate(path, kind, true);
}

void CFileBrowser::ShowProperties()
{
    const std::vector<int> rows = SelectedRows();
    if (loading || !fileList)
        return;
    switch (kind) {
    case LocationKind::Computer:
        // The Trash's row is no drive.
        if (rows.size() == 1 && (*fileList)[rows.front()].driveLetter != 0)
            ShowDriveProperties(this, DriveRootPath((*fileList)[rows.front()].driveLetter));
        break;
    case LocationKind::Server:
        if (!rows.empty())
            ShowItemProperties(this, SelectedPaths(path, fileList.get(), rows));
        break;
    case LocationKind::Folder:
        // Nothing selected at a drive's root shows the drive; elsewhere the folder on show.
        if (rows.empty() && path.size() == 3)
            ShowDriveProperties(this, path);
        else
            ShowItemProperties(this, SelectedPaths(path, fileList.get(), rows));
        break;
    default:
        break;
    }
}

void CFileBrowser::BookmarkThisPlace()
{
    if (kind != LocationKind::Server && kind != LocationKind::Folder)
        return;
    // Bookmarking a place twice gives two bookmarks: the user may want it in two spots.
    appState.bookmarkList.emplace_back(kind, path, -1);
    if (CBookmarksDlg* organiser = CBookmarksDlg::Current())
        organiser->SetItemCount();
}

void CFileBrowser::OrganizeBookmarks()
{
    CBookmarksDlg::Open(this, [](const Location& place) {
        if (!newWindowOpener_)
            return;
        if (CFileBrowser* browser = newWindowOpener_())
            browser->Navigate(place.path, place.kind, false);
    });
}
