// Menus 136-139: the file list's context menus for a Computer, folder, Network and
// server place. Each holds one popup per selection: none, one row, several rows.
#include "resources/menus/item_menu_parts.h"
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr MenuItemData separator = MenuSeparator();

constexpr MenuItemData computerSortBy[] = {
    MenuCommand(ID_SORT_BY_NAME, u"&Name"),
    MenuCommand(ID_SORT_BY_SIZE, u"&Size"),
    MenuCommand(ID_SORT_BY_TYPE, u"&Type"),
};
constexpr MenuItemData folderSortBy[] = {
    MenuCommand(ID_SORT_BY_NAME, u"&Name"),
    MenuCommand(ID_SORT_BY_SIZE, u"&Size"),
    MenuCommand(ID_SORT_BY_DATE, u"&Date modified"),
    MenuCommand(ID_SORT_BY_TYPE, u"&Type"),
};

constexpr MenuItemData computerNone[] = {
    MenuSubmenu(u"Sort b&y", computerSortBy),
    MenuCommand(ID_REFRESH, u"R&efresh"),
    separator,
    MenuCommand(ID_MANAGE_DISKS, u"&Manage disks"),
    separator,
    MenuCommand(ID_MAP_NETWORK_DRIVE, u"Map &network drive"),
    MenuCommand(ID_DISCONNECT_NETWORK_DRIVE, u"&Disconnect network drive"),
};
constexpr MenuItemData computerOne[] = {
    MenuCommand(ID_OPEN, u"&Open"),
    MenuCommand(ID_OPEN_IN_NEW_WINDOW, u"Open in new &window"),
    separator,
    MenuCommand(ID_PASTE, u"&Paste"),
    separator,
    MenuCommand(ID_RENAME, u"Rena&me"),
    separator,
    MenuCommand(ID_PROPERTIES, u"P&roperties"),
};
constexpr MenuItemData openSelected[] = {
    MenuCommand(ID_OPEN, u"&Open selected"),
};
constexpr MenuItemData computerPopups[] = {
    MenuSubmenu(u"None", computerNone),
    MenuSubmenu(u"One", computerOne),
    MenuSubmenu(u"Several", openSelected),
};

constexpr MenuItemData folderNone[] = {
    MenuSubmenu(u"Sort b&y", folderSortBy),
    MenuCommand(ID_REFRESH, u"R&efresh"),
    separator,
    MenuCommand(ID_PASTE, u"&Paste"),
    separator,
    MenuCommand(ID_NEW_FOLDER, u"New &folder"),
    MenuCommand(ID_NEW_FILE, u"New fil&e"),
    separator,
    MenuCommand(ID_PROPERTIES, u"P&roperties"),
};
constexpr MenuItemData folderOne[] = {
    MenuCommand(ID_OPEN, u"&Open"),
    MenuCommand(ID_OPEN_IN_NEW_WINDOW, u"Open in new &window"),
    MenuSubmenu(u"Open &in", openInItems),
    separator,
    MenuCommand(ID_CUT, u"Cu&t"),
    MenuCommand(ID_COPY, u"&Copy"),
    MenuCommand(ID_PASTE, u"&Paste"),
    separator,
    MenuCommand(ID_DELETE, u"&Delete"),
    MenuCommand(ID_RENAME, u"Rena&me"),
    separator,
    MenuCommand(ID_PROPERTIES, u"P&roperties"),
};
constexpr MenuItemData folderPopups[] = {
    MenuSubmenu(u"None", folderNone),
    MenuSubmenu(u"One", folderOne),
    MenuSubmenu(u"Several", severalItemsItems),
};

constexpr MenuItemData networkOne[] = {
    MenuCommand(ID_OPEN, u"&Open"),
    MenuCommand(ID_OPEN_IN_NEW_WINDOW, u"Open in new &window"),
};
constexpr MenuItemData networkPopups[] = {
    MenuSubmenu(u"One", networkOne),
    MenuSubmenu(u"Several", openSelected),
};

constexpr MenuItemData serverOne[] = {
    MenuCommand(ID_OPEN, u"&Open"),
    MenuCommand(ID_OPEN_IN_NEW_WINDOW, u"Open in new &window"),
    separator,
    MenuCommand(ID_COPY, u"&Copy"),
    MenuCommand(ID_PASTE, u"&Paste"),
    separator,
    MenuCommand(ID_PROPERTIES, u"P&roperties"),
};
constexpr MenuItemData serverSeveral[] = {
    MenuCommand(ID_OPEN, u"&Open selected"),    separator, MenuCommand(ID_COPY, u"&Copy"), separator,
    MenuCommand(ID_PROPERTIES, u"P&roperties"),
};
constexpr MenuItemData serverPopups[] = {
    MenuSubmenu(u"One", serverOne),
    MenuSubmenu(u"Several", serverSeveral),
};

} // namespace

const MenuData computerMenu{IDR_COMPUTER_MENU, computerPopups};
const MenuData folderMenu{IDR_FOLDER_MENU, folderPopups};
const MenuData networkMenu{IDR_NETWORK_MENU, networkPopups};
const MenuData serverMenu{IDR_SERVER_MENU, serverPopups};
