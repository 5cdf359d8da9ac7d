// Every top-level window of the process (browser and search windows, progress and
// modeless dialogs) holds one of these while it exists: it counts the window in
// openWindowCount, and the last one to go ends the event loop, after which the
// application writes its settings files.
#pragma once

// The number of top-level windows open; belongs to the user-interface thread.
extern int openWindowCount;

class OpenWindowCount {
public:
    OpenWindowCount();
    ~OpenWindowCount();
    OpenWindowCount(const OpenWindowCount&) = delete;
    OpenWindowCount& operator=(const OpenWindowCount&) = delete;
};
