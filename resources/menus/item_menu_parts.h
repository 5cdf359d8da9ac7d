// Parts that the file list's menu 137 and the search results' menu 150 share: the
// "Open in" submenu and the popup for several selected items.
#pragma once

#include "resources/menus.h"
#include "resources/resource_ids.h"

inline constexpr MenuItemData openInItems[] = {
    MenuCommand(ID_OPEN_IN_NOTEPAD, u"Text Editor"),
    MenuCommand(ID_OPEN_WITH_CHOICE, u"Choose Program..."),
    MenuCommand(ID_OPEN_IN_EXPLORER, u"Tarnwick"),
    MenuCommand(ID_OPEN_COMMAND_PROMPT, u"Terminal"),
};

inline constexpr MenuItemData severalItemsItems[] = {
    MenuCommand(ID_OPEN, u"&Open selected"),
    MenuSeparator(),
    MenuCommand(ID_CUT, u"Cu&t"),
    MenuCommand(ID_COPY, u"&Copy"),
    MenuSeparator(),
    MenuCommand(ID_DELETE, u"&Delete"),
    MenuSeparator(),
    MenuCommand(ID_PROPERTIES, u"P&roperties"),
};
