// The Trash's context menus: one popup for the Trash place with nothing selected, one for
// its selected items, and one for the Trash's own row in Computer.
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr MenuItemData separator = MenuSeparator();

constexpr MenuItemData trashNone[] = {
    MenuCommand(ID_REFRESH, TW_TEXT("Menus", "R&efresh")),
    separator,
    MenuCommand(ID_EMPTY_TRASH, TW_TEXT("Menus", "Empty Trash")),
};
constexpr MenuItemData trashItems[] = {
    MenuCommand(ID_RESTORE, TW_TEXT("Menus", "Restore")),
    separator,
    MenuCommand(ID_EMPTY_TRASH, TW_TEXT("Menus", "Empty Trash")),
};
constexpr MenuItemData trashRow[] = {
    MenuCommand(ID_OPEN, TW_TEXT("Menus", "&Open")),
    MenuCommand(ID_OPEN_IN_NEW_WINDOW, TW_TEXT("Menus", "Open in new &window")),
};
constexpr MenuItemData trashPopups[] = {
    MenuSubmenu(TW_TEXT("Menus", "None"), trashNone),
    MenuSubmenu(TW_TEXT("Menus", "Items"), trashItems),
    MenuSubmenu(TW_TEXT("Menus", "Trash"), trashRow),
};

} // namespace

const MenuData trashMenu{IDR_TRASH_MENU, trashPopups};
