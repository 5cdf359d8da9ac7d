// The messages the program's own windows send each other, by name. A window reads only
// the messages meant for it, so two windows that never receive each other's messages may
// use the same number; the comment says who sends what to whom.
#pragma once

#include "platform/base/win_types.h"

// Listing worker -> file browser or folder tree: wParam the request's tag, lParam the
// FileList*. A non-zero answer means the window took the list.
inline constexpr UINT WM_LISTING_RESULT = WM_APP;

// File browser -> its frame, after every navigation: wParam the kind, lParam the
// const char16_t* path, read during the call only.
inline constexpr UINT WM_FRAME_NAVIGATED = WM_APP;
// Address edit or search box -> its frame (posted): wParam the control id, lParam
// kEditEnter or kEditEscapeOrFocusLost.
inline constexpr UINT WM_FRAME_EDIT_REPORT = WM_APP + 1;
inline constexpr LPARAM kEditEnter = 1;
inline constexpr LPARAM kEditEscapeOrFocusLost = 2;
// File browser -> its frame (posted): wParam IDC_ADDRESS_EDIT shows and focuses the
// address edit, IDC_SEARCH_BOX focuses the search box.
inline constexpr UINT WM_FRAME_SHOW_EDIT = WM_APP + 2;

// Search results list -> its window (posted), when the worker has finished.
inline constexpr UINT WM_SEARCH_FINISHED = WM_APP + 1;

// File operation worker -> its progress dialog: lParam the question, the answer the
// choice plus one, so that 0 (the window is gone) can only mean Abort.
inline constexpr UINT WM_FILE_OP_ASK_ERROR = WM_APP + 40;
inline constexpr UINT WM_FILE_OP_ASK_REPLACE = WM_APP + 41;
