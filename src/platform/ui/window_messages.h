// Windows and messages between threads, without Qt in the interface.
//
// A window handle is an id in a registry that only the user-interface thread reads.
// A window registers a MessageTarget; SendMessageW from any thread runs the target's
// handler on the user-interface thread and returns its answer. A window that no longer
// exists answers 0, and a worker blocked on it is released instead of deadlocking.
#pragma once

#include "platform/kernel/win_types.h"

class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// User-interface thread only.
HWND RegisterWindow(MessageTarget* target);
void UnregisterWindow(HWND window);
bool IsWindow(HWND window);

// Any thread. From the user-interface thread the handler runs directly.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Any thread; queued for the user-interface thread. From that thread FALSE when the window
// is gone; a worker cannot know, so a message for a window gone by delivery is dropped.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
