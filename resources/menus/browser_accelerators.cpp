// Keys of browser windows, active while the file list has the keyboard focus.
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr AcceleratorData entries[] = {
    {u"Backspace", ID_GO_BACK},
    {u"Alt+Left", ID_GO_BACK},
    {u"Alt+Right", ID_GO_FORWARD},
    {u"Alt+Up", ID_GO_UP},
    {u"Alt+B", ID_BOOKMARKS_MENU},
    {u"Alt+Home", ID_GO_COMPUTER},
    {u"Ctrl+D", ID_BOOKMARK_THIS},
    {u"Ctrl+Shift+B", ID_ORGANIZE_BOOKMARKS},
    {u"Ctrl+C", ID_COPY},
    {u"Ctrl+X", ID_CUT},
    {u"Ctrl+V", ID_PASTE},
    {u"Del", ID_DELETE},
    {u"Shift+Del", ID_DELETE_PERMANENTLY},
    {u"Ctrl+Shift+N", ID_NEW_FILE},
    {u"Ctrl+N", ID_NEW_FOLDER},
    // Return and the keypad's Enter are one key to the user.
    {u"Alt+Return", ID_PROPERTIES},
    {u"Alt+Enter", ID_PROPERTIES},
    {u"F2", ID_RENAME},
    {u"Ctrl+R", ID_REFRESH},
    {u"F5", ID_REFRESH},
    {u"Ctrl+1", ID_VIEW_ICONS},
    {u"Ctrl+2", ID_VIEW_DETAILS},
    {u"F3", ID_ADVANCED_SEARCH},
    {u"F4", ID_PREFERENCES},
    {u"Ctrl+T", ID_NEW_WINDOW},
    {u"Alt+D", IDC_ADDRESS_EDIT},
    {u"Ctrl+L", IDC_ADDRESS_EDIT},
    {u"Ctrl+K", IDC_SEARCH_BOX},
};

} // namespace

const AcceleratorTable browserAccelerators{IDR_BROWSER_ACCELERATORS, entries};
