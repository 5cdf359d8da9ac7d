// Strings of browser windows. A command's string is its status prompt, a line break and
// its tool tip.
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr StringData entries[] = {
    {ID_GO_BACK, u"Go back to the previous place\nBack"},
    {ID_GO_FORWARD, u"Go forward to the next place\nForward"},
    {ID_GO_UP, u"Go up to the folder that holds this one\nUp"},
    {ID_BOOKMARKS_MENU, u"Show the bookmarks and the recently visited places\nBookmarks"},
    {ID_ADVANCED_SEARCH, u"Search for items by name or contents\nAdvanced Search"},
    {ID_NEW_WINDOW, u"Open a new browser window\nNew Window"},
    {ID_PREFERENCES, u"Change the preferences\nPreferences"},
    {ID_HELP, u"Open the help\nHelp"},
    {ID_VIEW_ICONS, u"Show the items as large icons\nView Icons"},
    {ID_VIEW_DETAILS, u"Show the items in a list with details\nView Details"},
    {IDC_SEARCH_BOX, u"Search the folder on show by name\nType search text and press Enter"},
    {IDP_FAILED_TO_LAUNCH_HELP, u"Failed to launch help."},
    {IDP_NOT_RESPONDING, u"Tarnwick is not responding"},
};

} // namespace

const std::span<const StringData> browserStrings{entries};
