// Menus of browser windows: the bookmarks menu and the folder tree's context menus.
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr MenuItemData separator = MenuSeparator();

// Filled at run time; the separator keeps the submenu valid while it is empty.
constexpr MenuItemData recentlyVisited[] = {separator};

constexpr MenuItemData bookmarksPopup[] = {
    MenuCommand(ID_BOOKMARK_THIS, u"Bookmark This Location"),
    MenuCommand(ID_ORGANIZE_BOOKMARKS, u"Organize Bookmarks..."),
    separator,
    MenuCommand(ID_GO_COMPUTER, u"Computer"),
    MenuCommand(ID_GO_NETWORK, u"Network"),
    separator,
    MenuSubmenu(u"Recently Visited", recentlyVisited),
    separator,
};
constexpr MenuItemData bookmarksPopups[] = {MenuSubmenu(u"Bookmarks", bookmarksPopup)};

constexpr MenuItemData treeRootPopup[] = {
    MenuCommand(ID_REFRESH, u"R&efresh"),
};
constexpr MenuItemData treeRootPopups[] = {MenuSubmenu(u"Tree", treeRootPopup)};

constexpr MenuItemData treeDrivePopup[] = {
    MenuCommand(ID_REFRESH, u"R&efresh"),       separator, MenuCommand(ID_PASTE, u"&Paste"), separator,
    MenuCommand(ID_PROPERTIES, u"P&roperties"),
};
constexpr MenuItemData treeDrivePopups[] = {MenuSubmenu(u"Drive", treeDrivePopup)};

constexpr MenuItemData treeSharePopup[] = {
    MenuCommand(ID_REFRESH, u"R&efresh"), separator, MenuCommand(ID_COPY, u"&Copy"),
    MenuCommand(ID_PASTE, u"&Paste"),     separator, MenuCommand(ID_PROPERTIES, u"P&roperties"),
};
constexpr MenuItemData treeSharePopups[] = {MenuSubmenu(u"Share", treeSharePopup)};

constexpr MenuItemData treeFolderPopup[] = {
    MenuCommand(ID_REFRESH, u"R&efresh"),
    separator,
    MenuCommand(ID_CUT, u"Cu&t"),
    MenuCommand(ID_COPY, u"&Copy"),
    MenuCommand(ID_PASTE, u"&Paste"),
    separator,
    MenuCommand(ID_DELETE, u"&Delete"),
    separator,
    MenuCommand(ID_PROPERTIES, u"P&roperties"),
};
constexpr MenuItemData treeFolderPopups[] = {MenuSubmenu(u"Folder", treeFolderPopup)};

} // namespace

const MenuData bookmarksMenu{IDR_BOOKMARKS_MENU, bookmarksPopups};
const MenuData treeRootMenu{IDR_TREE_ROOT_MENU, treeRootPopups};
const MenuData treeShareMenu{IDR_TREE_SHARE_MENU, treeSharePopups};
const MenuData treeFolderMenu{IDR_TREE_FOLDER_MENU, treeFolderPopups};
const MenuData treeDriveMenu{IDR_TREE_DRIVE_MENU, treeDrivePopups};
