// The resource data of every window folder, listed once in resource_tables.cpp.
// Add a declaration here and a row there when a folder adds a menu, table or strip.
#pragma once

#include "menus.h"

// Browser windows (frame, address bar, folder tree, file list).
extern const MenuData bookmarksMenu;
extern const MenuData treeRootMenu;
extern const MenuData treeShareMenu;
extern const MenuData treeFolderMenu;
extern const MenuData treeDriveMenu;
extern const MenuData computerMenu;
extern const MenuData trashMenu;
extern const MenuData folderMenu;
extern const MenuData networkMenu;
extern const MenuData serverMenu;
extern const AcceleratorTable browserAccelerators;
extern const BitmapStrip mainToolBarStrip;
extern const BitmapStrip crumbBarStrip;
extern const std::span<const StringData> browserStrings;

// Search windows and the search dialog.
extern const MenuData searchResultsMenu;
extern const BitmapStrip searchToolBarStrip;
extern const std::span<const StringData> searchStrings;
