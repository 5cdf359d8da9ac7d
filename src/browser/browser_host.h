// What a file browser asks of the browser window that holds it.
//
// The window frame implements this; a browser without a host (as in the view's own
// tests) still works, it just has nobody to tell about its navigations and opens
// items in itself instead of in new windows.
#pragma once

#include <QString>

class CFileBrowser;

class BrowserHost {
public:
    virtual ~BrowserHost() = default;

    // Called synchronously at the end of every Navigate with the place now on show,
    // so that the address bar can be rebuilt from it.
    virtual void BrowserNavigated(int kind, const QString& path) = 0;

    // Queued (the browser posts it): 59394 shows and focuses the address edit
    // (Alt+D, Ctrl+L), 59395 focuses the search box (Ctrl+K).
    virtual void BrowserShowRequest(int commandId) = 0;

    // Opens a new browser window and returns its browser, not yet navigated anywhere;
    // null when the window could not be created.
    virtual CFileBrowser* OpenNewBrowserWindow() = 0;
};
