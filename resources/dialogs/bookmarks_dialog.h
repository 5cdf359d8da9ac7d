// IDD_BOOKMARKS: the "Bookmarks" organiser.
#pragma once

#include "platform/ui/dialog_template.h"

// These IDs need to be unique only within this dialog: 1023 is also IDC_ERROR_SKIP_ALL in the
// error dialog.
inline constexpr int IDD_BOOKMARKS = 148;
inline constexpr int IDC_BOOKMARK_UP = 1023;
inline constexpr int IDC_BOOKMARK_DOWN = 1024;
inline constexpr int IDC_BOOKMARK_REMOVE = 1025;
inline constexpr int IDC_BOOKMARK_LIST = 1026;

extern const DialogTemplate bookmarksDialogTemplate;
