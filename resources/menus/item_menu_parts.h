// Parts that the file list's IDR_FOLDER_MENU and the search results' IDR_SEARCH_MENU share: the
// "Open in" submenu and the popup for several selected items.
#pragma once

#include "resources/menus.h"
#include "resources/resource_ids.h"

inline constexpr MenuItemData openInItems[] = {
    MenuCommand(ID_OPEN_IN_NOTEPAD, TW_TEXT("Menus", "Text Editor")),
    MenuCommand(ID_OPEN_WITH_CHOICE, TW_TEXT("Menus", "Choose Program...")),
    MenuCommand(ID_OPEN_IN_EXPLORER, TW_TEXT("Menus", "Tarnwick")),
    MenuCommand(ID_OPEN_COMMAND_PROMPT, TW_TEXT("Menus", "Terminal")),
};

inline constexpr MenuItemData severalItemsItems[] = {
    MenuCommand(ID_OPEN, TW_TEXT("Menus", "&Open selected")),
    MenuSeparator(),
    MenuCommand(ID_CUT, TW_TEXT("Menus", "Cu&t")),
    MenuCommand(ID_COPY, TW_TEXT("Menus", "&Copy")),
    MenuSeparator(),
    MenuCommand(ID_DELETE, TW_TEXT("Menus", "&Delete")),
    MenuSeparator(),
    MenuCommand(ID_PROPERTIES, TW_TEXT("Menus", "P&roperties")),
};
