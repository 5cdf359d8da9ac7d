// The messages the program's own windows send each other, by name. A window reads only
// the messages meant for it, so two windows that never receive each other's messages may
// use the same number; the comment says who sends what to whom.
#pragma once

#include "platform/base/win_types.h"

// Listing worker -> file browser or folder tree: wParam the request's tag, lParam the
// FileList*. A non-zero answer means the window took the list.
inline constexpr UINT WM_LISTING_RESULT = WM_APP;

// File operation worker -> its progress dialog: lParam the question, the answer the
// choice plus one, so that 0 (the window is gone) can only mean Abort.
inline constexpr UINT WM_FILE_OP_ASK_ERROR = WM_APP + 40;
inline constexpr UINT WM_FILE_OP_ASK_REPLACE = WM_APP + 41;
