// Reloading a local folder, or the Trash, that changed on disk, polled every two seconds.
#include "file_browser.h"

#include "platform/kernel/change_notify.h"

void CFileBrowser::StartWatch(const std::u16string& folder)
{
    if (folder.empty())
        return;
    const DWORD filter = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                         FILE_NOTIFY_CHANGE_LAST_WRITE;
    const HANDLE handle = FindFirstChangeNotificationW(folder.c_str(), FALSE, filter);
    // Without a watch the folder is simply not reloaded by itself.
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return;
    changeHandle = handle;
    ignoreNextChange = false;
    changeTimer_.start();
}

void CFileBrowser::StopWatch()
{
    if (changeHandle == INVALID_HANDLE_VALUE)
        return;
    changeTimer_.stop();
    FindCloseChangeNotification(changeHandle);
    changeHandle = INVALID_HANDLE_VALUE;
}

void CFileBrowser::PollWatch()
{
    if (changeHandle == INVALID_HANDLE_VALUE || WaitForSingleObject(changeHandle, 0) != WAIT_OBJECT_0)
        return;
    // A reload would take the rows from under a name being edited: the change stays
    // signalled, and the first poll after the edit lists the folder again.
    if (EditingName())
        return;
    if (ignoreNextChange) {
        // The change was our own in-place rename, already shown.
        ignoreNextChange = false;
        FindNextChangeNotification(changeHandle);
        return;
    }
    Navigate(path, kind, true);
}
