// Menus of browser windows: the bookmarks menu and the folder tree's context menus.
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

// One separator entry, copied by value into each array below.
constexpr MenuItemData separator = MenuSeparator();

// Filled at run time; the separator keeps the submenu valid while it is empty.
constexpr MenuItemData recentlyVisited[] = {separator};

// LoadPopupMenu with IDR_BOOKMARKS_MENU and index 0 builds these items under the title
// "Bookmarks".
constexpr MenuItemData bookmarksPopup[] = {
    MenuCommand(ID_BOOKMARK_THIS, TW_TEXT("Menus", "Bookmark This Location")),
    MenuCommand(ID_ORGANIZE_BOOKMARKS, TW_TEXT("Menus", "Organize Bookmarks...")),
    separator,
    MenuCommand(ID_GO_COMPUTER, TW_TEXT("Menus", "Computer")),
    MenuCommand(ID_GO_NETWORK, TW_TEXT("Menus", "Network")),
    separator,
    MenuSubmenu(TW_TEXT("Menus", "Recently Visited"), recentlyVisited),
    separator,
};
// Each menu here wraps its single popup in a one-entry array, so popups[0] is the popup context
// menus use, and its text becomes the built menu's title.
constexpr MenuItemData bookmarksPopups[] = {MenuSubmenu(TW_TEXT("Menus", "Bookmarks"), bookmarksPopup)};

// The tree's root offers only Refresh.
constexpr MenuItemData treeRootPopup[] = {
    MenuCommand(ID_REFRESH, TW_TEXT("Menus", "R&efresh")),
};
constexpr MenuItemData treeRootPopups[] = {MenuSubmenu(TW_TEXT("Menus", "Tree"), treeRootPopup)};

// A drive node offers Paste and Properties but no Copy; the share node adds Copy, and the folder
// node adds Cut and Delete.
constexpr MenuItemData treeDrivePopup[] = {
    MenuCommand(ID_REFRESH, TW_TEXT("Menus", "R&efresh")),       separator,
    MenuCommand(ID_PASTE, TW_TEXT("Menus", "&Paste")),           separator,
    MenuCommand(ID_PROPERTIES, TW_TEXT("Menus", "P&roperties")),
};
constexpr MenuItemData treeDrivePopups[] = {MenuSubmenu(TW_TEXT("Menus", "Drive"), treeDrivePopup)};

constexpr MenuItemData treeSharePopup[] = {
    MenuCommand(ID_REFRESH, TW_TEXT("Menus", "R&efresh")),
    separator,
    MenuCommand(ID_COPY, TW_TEXT("Menus", "&Copy")),
    MenuCommand(ID_PASTE, TW_TEXT("Menus", "&Paste")),
    separator,
    MenuCommand(ID_PROPERTIES, TW_TEXT("Menus", "P&roperties")),
};
constexpr MenuItemData treeSharePopups[] = {MenuSubmenu(TW_TEXT("Menus", "Share"), treeSharePopup)};

constexpr MenuItemData treeFolderPopup[] = {
    MenuCommand(ID_REFRESH, TW_TEXT("Menus", "R&efresh")),
    separator,
    MenuCommand(ID_CUT, TW_TEXT("Menus", "Cu&t")),
    MenuCommand(ID_COPY, TW_TEXT("Menus", "&Copy")),
    MenuCommand(ID_PASTE, TW_TEXT("Menus", "&Paste")),
    separator,
    MenuCommand(ID_DELETE, TW_TEXT("Menus", "&Delete")),
    separator,
    MenuCommand(ID_PROPERTIES, TW_TEXT("Menus", "P&roperties")),
};
constexpr MenuItemData treeFolderPopups[] = {MenuSubmenu(TW_TEXT("Menus", "Folder"), treeFolderPopup)};

} // namespace

// Each pairs its resource number with its popup array; FindMenu searches these through the
// resource tables.
const MenuData bookmarksMenu{IDR_BOOKMARKS_MENU, bookmarksPopups};
const MenuData treeRootMenu{IDR_TREE_ROOT_MENU, treeRootPopups};
const MenuData treeShareMenu{IDR_TREE_SHARE_MENU, treeSharePopups};
const MenuData treeFolderMenu{IDR_TREE_FOLDER_MENU, treeFolderPopups};
const MenuData treeDriveMenu{IDR_TREE_DRIVE_MENU, treeDrivePopups};
