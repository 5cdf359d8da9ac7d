// IDR_SEARCH_MENU: the search results list's context menu, for one row and for several.
#include "resources/menus/item_menu_parts.h"
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

// One separator entry, copied by value into the arrays below.
constexpr MenuItemData separator = MenuSeparator();

// Matches folderOne in item_menus.cpp, except that "Open containing folder" replaces "Open in new
// window".
constexpr MenuItemData oneRowPopup[] = {
    MenuCommand(ID_OPEN, TW_TEXT("Menus", "&Open")),
    MenuCommand(ID_OPEN_CONTAINING_FOLDER, TW_TEXT("Menus", "Open containing &folder")),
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

// No popup for an empty selection: index 0 serves one row, index 1 several.
constexpr MenuItemData searchPopups[] = {
    MenuSubmenu(TW_TEXT("Menus", "Item"), oneRowPopup),
    MenuSubmenu(TW_TEXT("Menus", "Items"), severalItemsItems),
};

} // namespace

// Bound to IDR_SEARCH_MENU for FindMenu.
const MenuData searchResultsMenu{IDR_SEARCH_MENU, searchPopups};
