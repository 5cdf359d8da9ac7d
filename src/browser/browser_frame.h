// What a file browser tells the window that holds it: the window implements this, and a
// view that stands alone has none. Every call comes on the window's own thread, from the
// browser's own work, so the window keeps its answers short and does not delete the
// browser under it.
#pragma once

#include <string>

#include "model/location.h"

class BrowserFrame {
public:
    virtual ~BrowserFrame() = default;

    // After every navigation, reloads of the place on show included.
    virtual void Navigated(LocationKind kind, const std::u16string& path) = 0;
    // "Loading..." while a listing runs, then the place's display name.
    virtual void SetTitle(const std::u16string& title) = 0;
    // Alt+D or Ctrl+L (IDC_ADDRESS_EDIT): shows and focuses the address edit; Ctrl+K
    // (IDC_SEARCH_BOX): focuses the search box.
    virtual void ShowEdit(int controlId) = 0;
    // The window's first place cannot be listed: the window closes once the browser's
    // work in hand is done.
    virtual void CloseSoon() = 0;
};
