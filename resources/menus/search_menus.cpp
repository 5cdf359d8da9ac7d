// Menu 150: the search results list's context menu, for one row and for several.
#include "resources/menus/item_menu_parts.h"
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr MenuItemData separator = MenuSeparator();

constexpr MenuItemData oneRowPopup[] = {
    MenuCommand(ID_OPEN, u"&Open"),
    MenuCommand(ID_OPEN_CONTAINING_FOLDER, u"Open containing &folder"),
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

constexpr MenuItemData searchPopups[] = {
    MenuSubmenu(u"Item", oneRowPopup),
    MenuSubmenu(u"Items", severalItemsItems),
};

} // namespace

const MenuData searchResultsMenu{IDR_SEARCH_MENU, searchPopups};
