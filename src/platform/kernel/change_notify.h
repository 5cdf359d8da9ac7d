// Folder change notification over inotify.
#pragma once

#include "platform/base/win_types.h"

HANDLE FindFirstChangeNotificationW(LPCWSTR path, BOOL watchSubtree, DWORD notifyFilter);
BOOL FindNextChangeNotification(HANDLE change);
BOOL FindCloseChangeNotification(HANDLE change);
// Change handles only: WAIT_OBJECT_0 when a change is pending, WAIT_TIMEOUT otherwise.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
