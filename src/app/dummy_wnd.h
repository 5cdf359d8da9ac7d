// The process's hidden window: it receives the command lines that later starts hand over
// and runs them here, on the user-interface thread. It is never shown and does not keep
// the process alive.
#pragma once

#include "platform/ui/window_messages.h"

class CDummyWnd : public MessageTarget {
public:
    CDummyWnd();
    ~CDummyWnd() override;
    CDummyWnd(const CDummyWnd&) = delete;
    CDummyWnd& operator=(const CDummyWnd&) = delete;

    HWND GetSafeHwnd() const { return window; }

    // WM_COPYDATA: runs the command line it carries (at most cbData / 2 characters, up to
    // its first zero); one that opens nothing opens a window on Computer. Answers TRUE.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND window = nullptr;
};
