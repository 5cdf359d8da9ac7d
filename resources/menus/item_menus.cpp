// Menus 136-139: the file list's context menus for a Computer, folder, Network and
// server place. Each holds one popup per selection: none, one row, several rows.
#include "resources/menus/item_menu_parts.h"
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

// One separator entry, copied by value into each array below.
constexpr MenuItemData separator = MenuSeparator();

// The Computer place sorts by name, size and type; folderSortBy adds date modified.
constexpr MenuItemData computerSortBy[] = {
    MenuCommand(ID_SORT_BY_NAME, TW_TEXT("Menus", "&Name")),
    MenuCommand(ID_SORT_BY_SIZE, TW_TEXT("Menus", "&Size")),
    MenuCommand(ID_SORT_BY_TYPE, TW_TEXT("Menus", "&Type")),
};
constexpr MenuItemData folderSortBy[] = {
    MenuCommand(ID_SORT_BY_NAME, TW_TEXT("Menus", "&Name")),
    MenuCommand(ID_SORT_BY_SIZE, TW_TEXT("Menus", "&Size")),
    MenuCommand(ID_SORT_BY_DATE, TW_TEXT("Menus", "&Date modified")),
    MenuCommand(ID_SORT_BY_TYPE, TW_TEXT("Menus", "&Type")),
};

// Commands for the place itself when no row is selected; drive management and network drive
// mapping appear only here.
constexpr MenuItemData computerNone[] = {
    MenuSubmenu(TW_TEXT("Menus", "Sort b&y"), computerSortBy),
    MenuCommand(ID_REFRESH, TW_TEXT("Menus", "R&efresh")),
    separator,
    MenuCommand(ID_MANAGE_DISKS, TW_TEXT("Menus", "&Manage disks")),
    separator,
    MenuCommand(ID_MAP_NETWORK_DRIVE, TW_TEXT("Menus", "Map &network drive")),
    MenuCommand(ID_DISCONNECT_NETWORK_DRIVE, TW_TEXT("Menus", "&Disconnect network drive")),
};
constexpr MenuItemData computerOne[] = {
    MenuCommand(ID_OPEN, TW_TEXT("Menus", "&Open")),
    MenuCommand(ID_OPEN_IN_NEW_WINDOW, TW_TEXT("Menus", "Open in new &window")),
    separator,
    MenuCommand(ID_PASTE, TW_TEXT("Menus", "&Paste")),
    separator,
    MenuCommand(ID_RENAME, TW_TEXT("Menus", "Rena&me")),
    MenuCommand(ID_EJECT, TW_TEXT("Menus", "E&ject")),
    separator,
    MenuCommand(ID_PROPERTIES, TW_TEXT("Menus", "P&roperties")),
};
// Shared by the Computer and Network menus as their whole several-row popup.
constexpr MenuItemData openSelected[] = {
    MenuCommand(ID_OPEN, TW_TEXT("Menus", "&Open selected")),
};
// Popup order is the selection case: index 0 none, 1 one row, 2 several.
constexpr MenuItemData computerPopups[] = {
    MenuSubmenu(TW_TEXT("Menus", "None"), computerNone),
    MenuSubmenu(TW_TEXT("Menus", "One"), computerOne),
    MenuSubmenu(TW_TEXT("Menus", "Several"), openSelected),
};

// Acts on the shown folder itself: sorting, pasting into it, creating items, its properties.
constexpr MenuItemData folderNone[] = {
    MenuSubmenu(TW_TEXT("Menus", "Sort b&y"), folderSortBy),
    MenuCommand(ID_REFRESH, TW_TEXT("Menus", "R&efresh")),
    separator,
    MenuCommand(ID_PASTE, TW_TEXT("Menus", "&Paste")),
    separator,
    MenuCommand(ID_NEW_FOLDER, TW_TEXT("Menus", "New &folder")),
    MenuCommand(ID_NEW_FILE, TW_TEXT("Menus", "New fil&e")),
    separator,
    MenuCommand(ID_PROPERTIES, TW_TEXT("Menus", "P&roperties")),
};
// The "Open in" submenu comes from openInItems, shared with the search results menu.
constexpr MenuItemData folderOne[] = {
    MenuCommand(ID_OPEN, TW_TEXT("Menus", "&Open")),
    MenuCommand(ID_OPEN_IN_NEW_WINDOW, TW_TEXT("Menus", "Open in new &window")),
    MenuSubmenu(TW_TEXT("Menus", "Open &in"), openInItems),
    separator,
    MenuCommand(ID_CUT, TW_TEXT("Menus", "Cu&t")),
    MenuCommand(ID_COPY, TW_TEXT("Menus", "&Copy")),
    MenuCommand(ID_PASTE, TW_TEXT("Menus", "&Paste")),
    separator,
    MenuCommand(ID_DELETE, TW_TEXT("Menus", "&Delete")),
    MenuCommand(ID_RENAME, TW_TEXT("Menus", "Rena&me")),
    separator,
    MenuCommand(ID_PROPERTIES, TW_TEXT("Menus", "P&roperties")),
};
// The several-row popup is the shared severalItemsItems list.
constexpr MenuItemData folderPopups[] = {
    MenuSubmenu(TW_TEXT("Menus", "None"), folderNone),
    MenuSubmenu(TW_TEXT("Menus", "One"), folderOne),
    MenuSubmenu(TW_TEXT("Menus", "Several"), severalItemsItems),
};

// A network row can only be opened, here or in a new window.
constexpr MenuItemData networkOne[] = {
    MenuCommand(ID_OPEN, TW_TEXT("Menus", "&Open")),
    MenuCommand(ID_OPEN_IN_NEW_WINDOW, TW_TEXT("Menus", "Open in new &window")),
};
// Only two popups, so here index 0 is the one-row popup and index 1 the several-row one, unlike
// computerPopups and folderPopups.
constexpr MenuItemData networkPopups[] = {
    MenuSubmenu(TW_TEXT("Menus", "One"), networkOne),
    MenuSubmenu(TW_TEXT("Menus", "Several"), openSelected),
};

// A server row allows Copy and Paste but no Cut, Delete or Rename.
constexpr MenuItemData serverOne[] = {
    MenuCommand(ID_OPEN, TW_TEXT("Menus", "&Open")),
    MenuCommand(ID_OPEN_IN_NEW_WINDOW, TW_TEXT("Menus", "Open in new &window")),
    separator,
    MenuCommand(ID_COPY, TW_TEXT("Menus", "&Copy")),
    MenuCommand(ID_PASTE, TW_TEXT("Menus", "&Paste")),
    separator,
    MenuCommand(ID_PROPERTIES, TW_TEXT("Menus", "P&roperties")),
};
// An own list for several server rows, keeping Copy and Properties from the shared set.
constexpr MenuItemData serverSeveral[] = {
    MenuCommand(ID_OPEN, TW_TEXT("Menus", "&Open selected")),
    separator,
    MenuCommand(ID_COPY, TW_TEXT("Menus", "&Copy")),
    separator,
    MenuCommand(ID_PROPERTIES, TW_TEXT("Menus", "P&roperties")),
};
// Two popups, as in networkPopups: index 0 one row, 1 several.
constexpr MenuItemData serverPopups[] = {
    MenuSubmenu(TW_TEXT("Menus", "One"), serverOne),
    MenuSubmenu(TW_TEXT("Menus", "Several"), serverSeveral),
};

} // namespace

// Each binds a menu resource number to its popups for FindMenu.
const MenuData computerMenu{IDR_COMPUTER_MENU, computerPopups};
const MenuData folderMenu{IDR_FOLDER_MENU, folderPopups};
const MenuData networkMenu{IDR_NETWORK_MENU, networkPopups};
const MenuData serverMenu{IDR_SERVER_MENU, serverPopups};
