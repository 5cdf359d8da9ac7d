// Strings of browser windows. A command's string is its status prompt, a line break and
// its tool tip.
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

// Command strings of browser windows, each tied to its resource id and marked for translation
// under the "Strings" context; FindString searches them through browserStrings. The two message
// strings have no line break, so ToolTipText would return them whole.
constexpr StringData entries[] = {
    {ID_GO_BACK, TW_TEXT("Strings", "Go back to the previous place\nBack")},
    {ID_GO_FORWARD, TW_TEXT("Strings", "Go forward to the next place\nForward")},
    {ID_GO_UP, TW_TEXT("Strings", "Go up to the folder that holds this one\nUp")},
    {ID_BOOKMARKS_MENU, TW_TEXT("Strings", "Show the bookmarks and the recently visited places\nBookmarks")},
    {ID_ADVANCED_SEARCH, TW_TEXT("Strings", "Search for items by name or contents\nAdvanced Search")},
    {ID_NEW_WINDOW, TW_TEXT("Strings", "Open a new browser window\nNew Window")},
    {ID_PREFERENCES, TW_TEXT("Strings", "Change the preferences\nPreferences")},
    {ID_HELP, TW_TEXT("Strings", "Open the help\nHelp")},
    {ID_VIEW_ICONS, TW_TEXT("Strings", "Show the items as large icons\nView Icons")},
    {ID_VIEW_DETAILS, TW_TEXT("Strings", "Show the items in a list with details\nView Details")},
    {IDC_SEARCH_BOX, TW_TEXT("Strings", "Search the folder on show by name\nType search text and press Enter")},
    {IDP_FAILED_TO_LAUNCH_HELP, TW_TEXT("Strings", "Failed to launch help.")},
    {IDP_NOT_RESPONDING, TW_TEXT("Strings", "Tarnwick is not responding")},
};

} // namespace

// The span covers the whole array, so a row added above needs no other change to be found.
const std::span<const StringData> browserStrings{entries};
