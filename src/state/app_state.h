// The process-wide state: settings, place lists and open windows.
//
// It lives from start to the end of the process and belongs to the user-interface
// thread, except for the three preference flags that listing and search workers read.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "model/location.h"
#include "state/view_mode.h"

inline constexpr int kMaxRecentLocations = 10;

struct AppState {
    // The settings, in the order of the "settings" file.
    ViewMode viewMode = ViewMode::Icons;
    int windowWidth = 800;
    int windowHeight = 600;
    int treeWidth = 200;
    // Workers read these three once per item while Preferences may change them. Each is
    // a single lock-free byte, so a worker sees either the old or the new value; a
    // listing already under way may show either. Relaxed loads are all they need.
    std::atomic<bool> showHiddenFiles{false};
    bool autoExpandTree = true;
    bool openInNewWindow = false;
    std::atomic<bool> sizesInBytes{false};
    bool classicAddressBar = false;
    std::atomic<bool> showExtensionAsType{false};
    // Our own setting beyond the ten: Delete moves items to the desktop's Trash. Off, Delete
    // deletes permanently; the file keeps its ten numbers unless this one is on.
    bool deleteToTrash = false;

    // Newest first, at most kMaxRecentLocations, no two with the same kind and path.
    std::vector<Location> recentLocations;
    // In the user's order, without a limit.
    std::vector<Location> bookmarkList;

    // The folder of the three settings files, with its trailing backslash, or empty for the
    // current folder: the executable's folder, or the user's own when that is not writable.
    std::u16string programFolder;
};

static_assert(std::atomic<bool>::is_always_lock_free);

// The one instance of the process.
extern AppState appState;

// Puts the ten settings back to their defaults; the lists and the rest are left alone.
void ResetSettings(AppState& state);
