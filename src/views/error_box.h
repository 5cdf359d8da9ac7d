// The box that reports a failed system call the user caused: caption "Error", the
// critical icon and one OK button, with "There was a problem while trying to " + the
// action + ":\n\n" + the system's text for the code. Shared by the browser, the folder
// tree and the search windows.
#pragma once

#include <string_view>

#include "platform/base/win_types.h"

class QWidget;

// Modal, owned by `owner` (may be null); returns when the user has closed it.
void ShowErrorBox(QWidget* owner, std::u16string_view action, DWORD code);

// The same box once the events in hand are done: for failures found while an edit is
// being committed, often because the focus is moving, which a box must not cut short.
// Nothing is shown if `owner` goes first.
void ShowErrorBoxLater(QWidget* owner, std::u16string_view action, DWORD code);
