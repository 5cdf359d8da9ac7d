/*
 * Defines the process's one AppState and puts its ten settings back from a default instance.
 */
#include "app_state.h"

AppState appState;

void ResetSettings(AppState& state)
{
    // Atomic flags are copied through load(); the lists and programFolder stay untouched.
    const AppState defaults;
    state.viewMode = defaults.viewMode;
    state.windowWidth = defaults.windowWidth;
    state.windowHeight = defaults.windowHeight;
    state.treeWidth = defaults.treeWidth;
    state.showHiddenFiles = defaults.showHiddenFiles.load();
    state.autoExpandTree = defaults.autoExpandTree;
    state.openInNewWindow = defaults.openInNewWindow;
    state.sizesInBytes = defaults.sizesInBytes.load();
    state.classicAddressBar = defaults.classicAddressBar;
    state.showExtensionAsType = defaults.showExtensionAsType.load();
    state.deleteToTrash = defaults.deleteToTrash;
}
