// Resource numbers shared by windows and their data.
#pragma once

#include "platform/base/win_types.h"

// Commands of browser windows.
inline constexpr UINT ID_GO_BACK = 101;
inline constexpr UINT ID_GO_FORWARD = 102;
inline constexpr UINT ID_GO_UP = 103;
inline constexpr UINT ID_BOOKMARKS_MENU = 104;
inline constexpr UINT ID_GO_COMPUTER = 105;
inline constexpr UINT ID_GO_NETWORK = 106;
inline constexpr UINT ID_STOP_SEARCH = 107;  // search windows
inline constexpr UINT ID_MANAGE_DISKS = 107; // browser windows
inline constexpr UINT ID_NEW_FOLDER = 108;
inline constexpr UINT ID_ADVANCED_SEARCH = 109;
inline constexpr UINT ID_NEW_WINDOW = 110;
inline constexpr UINT ID_BOOKMARK_FIRST = 4096; // bookmarks menu items ID_BOOKMARK_FIRST + index
inline constexpr UINT ID_BOOKMARK_LAST = 5119;
inline constexpr UINT ID_RECENT_FIRST = 8192; // recently visited items ID_RECENT_FIRST + index
inline constexpr UINT ID_RECENT_LAST = 8201;
inline constexpr UINT ID_DELETE = 32785;
inline constexpr UINT ID_RENAME = 32786;
inline constexpr UINT ID_PROPERTIES = 32787;
inline constexpr UINT ID_SORT_BY_NAME = 32798; // the sort keys ID_SORT_BY_NAME + column
inline constexpr UINT ID_SORT_BY_SIZE = 32799;
inline constexpr UINT ID_SORT_BY_DATE = 32800;
inline constexpr UINT ID_SORT_BY_TYPE = 32801;
inline constexpr UINT ID_OPEN_IN_NEW_WINDOW = 32812;
inline constexpr UINT ID_OPEN_WITH_CHOICE = 32840; // "Choose Program..."
inline constexpr UINT ID_OPEN_CONTAINING_FOLDER = 32857;
inline constexpr UINT ID_OPEN_IN_NOTEPAD = 32877;
inline constexpr UINT ID_OPEN_IN_EXPLORER = 32878;
inline constexpr UINT ID_OPEN_COMMAND_PROMPT = 32879;
inline constexpr UINT ID_REFRESH = 32841;
inline constexpr UINT ID_BOOKMARK_THIS = 32847;
inline constexpr UINT ID_ORGANIZE_BOOKMARKS = 32848;
inline constexpr UINT ID_MAP_NETWORK_DRIVE = 32851;
inline constexpr UINT ID_DISCONNECT_NETWORK_DRIVE = 32852;
inline constexpr UINT ID_EJECT = 32853;
inline constexpr UINT ID_PREFERENCES = 32871;
inline constexpr UINT ID_DELETE_PERMANENTLY = 32890; // Shift+Delete while Delete moves to the Trash
inline constexpr UINT ID_RESTORE = 32891;            // the Trash's items
inline constexpr UINT ID_EMPTY_TRASH = 32892;
inline constexpr UINT ID_NEW_FILE = 57600;
inline constexpr UINT ID_OPEN = 57601;
inline constexpr UINT ID_COPY = 57634;
inline constexpr UINT ID_CUT = 57635;
inline constexpr UINT ID_PASTE = 57637;
inline constexpr UINT ID_HELP = 57670;
inline constexpr UINT ID_VIEW_ICONS = 59409;
inline constexpr UINT ID_VIEW_DETAILS = 59411;

// Controls of browser windows.
inline constexpr UINT IDC_ADDRESS_EDIT = 59394; // also the command of Alt+D and Ctrl+L
inline constexpr UINT IDC_SEARCH_BOX = 59395;   // also the command of Ctrl+K

// Menus, accelerators and bitmaps.
inline constexpr int IDR_BROWSER_ACCELERATORS = 131;
inline constexpr int IDB_MAIN_TOOLBAR = 135;
inline constexpr int IDR_COMPUTER_MENU = 136; // the file list's context menus, by place
inline constexpr int IDR_FOLDER_MENU = 137;
inline constexpr int IDR_NETWORK_MENU = 138;
inline constexpr int IDR_SERVER_MENU = 139;
inline constexpr int IDR_BOOKMARKS_MENU = 146;
inline constexpr int IDB_CRUMB_BAR = 147;
inline constexpr int IDR_SEARCH_MENU = 150;
inline constexpr int IDR_TREE_ROOT_MENU = 151;
inline constexpr int IDR_TREE_SHARE_MENU = 152;
inline constexpr int IDR_TREE_FOLDER_MENU = 153;
inline constexpr int IDR_TREE_DRIVE_MENU = 154;
inline constexpr int IDR_TRASH_MENU = 160; // the Trash place and the Trash's row in Computer
inline constexpr int IDB_SEARCH_TOOLBAR = 154;

// Dialogs.
inline constexpr int IDD_SEARCH = 155;
inline constexpr int IDD_PREFERENCES = 157;

// Controls of the search dialog.
inline constexpr int IDC_CONTENTS_CHECK = 1007;
inline constexpr int IDC_SEARCH_FOR = 1027;
inline constexpr int IDC_LOOK_IN = 1028;

// Check boxes of the Preferences dialog.
inline constexpr int IDC_SHOW_HIDDEN_FILES = 1030;
inline constexpr int IDC_AUTO_EXPAND_TREE = 1031;
inline constexpr int IDC_OPEN_IN_NEW_WINDOW = 1032;
inline constexpr int IDC_CLASSIC_ADDRESS_BAR = 1033;
inline constexpr int IDC_SIZES_IN_BYTES = 1034;
inline constexpr int IDC_EXTENSION_AS_TYPE = 1035;
inline constexpr int IDC_DELETE_TO_TRASH = 1036;

// Messages of the application.
inline constexpr UINT IDP_FAILED_TO_LAUNCH_HELP = 61703;
inline constexpr UINT IDP_NOT_RESPONDING = 61711;

// The program icon.
inline constexpr int IDI_PROGRAM = 128;
