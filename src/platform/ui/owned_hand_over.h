// Handing a result that a worker thread owns to a window.
#pragma once

#include <memory>

#include "platform/ui/window_messages.h"

// Sends each result to `window` as SendMessageW(window, message, tag, (LPARAM)result),
// blocking until the handler has run on the user-interface thread. A non-zero answer
// means the window took the result and owns it; 0, also the answer of a window that no
// longer exists, leaves it with the worker. `tag` comes back unchanged (all of WPARAM),
// so a window can tell a current result from a stale one.
template <class Result>
auto SendOwnedTo(HWND window, UINT message, WPARAM tag)
{
    return [window, message, tag](std::unique_ptr<Result>& result) {
        if (SendMessageW(window, message, tag, PointerParam(result.get())) != 0)
            result.release();
    };
}
