// Menu 150: the search results list's context menu, for one row and for several.
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr MenuItemData separator = MenuSeparator();

constexpr MenuItemData openInPopup[] = {
    MenuCommand(ID_OPEN_IN_NOTEPAD, u"Notepad"),
    MenuCommand(ID_OPEN_WITH_CHOICE, u"Choose Program..."),
    MenuCommand(ID_OPEN_IN_EXPLORER, u"Windows Explorer"),
    MenuCommand(ID_OPEN_COMMAND_PROMPT, u"Command Prompt"),
};

constexpr MenuItemData oneRowPopup[] = {
    MenuCommand(ID_OPEN, u"&Open"),
    MenuCommand(ID_OPEN_CONTAINING_FOLDER, u"Open containing &folder"),
    MenuSubmenu(u"Open &in", openInPopup),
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

constexpr MenuItemData severalRowsPopup[] = {
    MenuCommand(ID_OPEN, u"&Open selected"),
    separator,
    MenuCommand(ID_CUT, u"Cu&t"),
    MenuCommand(ID_COPY, u"&Copy"),
    separator,
    MenuCommand(ID_DELETE, u"&Delete"),
    separator,
    MenuCommand(ID_PROPERTIES, u"P&roperties"),
};

constexpr MenuItemData searchPopups[] = {
    MenuSubmenu(u"Item", oneRowPopup),
    MenuSubmenu(u"Items", severalRowsPopup),
};

} // namespace

const MenuData searchResultsMenu{IDR_SEARCH_MENU, searchPopups};
