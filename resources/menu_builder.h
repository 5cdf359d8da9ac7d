// Turns the resource data of menus.h into Qt menus, shortcuts and icons.
#pragma once

#include <QIcon>
#include <QList>
#include <functional>

#include "menus.h"

class QAction;
class QMainWindow;
class QMenu;
class QShortcut;
class QToolBar;
class QWidget;

// One button of a toolbar table: its command and its image in the toolbar's strip.
// A zero command is a separator.
struct ToolBarButton {
    UINT command;
    int image;
};

// A menu of the given items. Every command action carries its id as data(); submenus
// are built too. The menu belongs to `parent`.
QMenu* BuildPopupMenu(std::span<const MenuItemData> items, QWidget* parent);
// Appends the items to an existing menu, the same way.
void AppendMenuItems(QMenu* menu, std::span<const MenuItemData> items);
// Popup `popupIndex` of menu resource `menuId`; null when there is none.
QMenu* LoadPopupMenu(int menuId, int popupIndex, QWidget* parent);
// The action of command `id` in the menu or its submenus; null when absent.
QAction* FindMenuCommand(const QMenu* menu, UINT id);
// The submenu action at `position` among the menu's own actions (separators count).
QAction* MenuItemAt(const QMenu* menu, int position);

// One shortcut per key of accelerator table `tableId`, living on `widget` and active
// only while the focus is inside it; each calls `onCommand` with its command.
QList<QShortcut*> InstallAccelerators(int tableId, QWidget* widget, const std::function<void(UINT)>& onCommand);

// A fixed, icon-only toolbar at the top of `window`: one button per row of `buttons`,
// drawn from strip `bitmapId`, with the command's tooltip and the command as data().
// A click calls `onCommand` with the command. View Icons and View Details are checkable
// and exclusive; which of them starts checked is the caller's business.
QToolBar* BuildCommandToolBar(QMainWindow* window, const QString& objectName, int bitmapId,
                              std::span<const ToolBarButton> buttons, const std::function<void(UINT)>& onCommand);
// The toolbar's button of command `id`; null when absent.
QAction* FindToolBarCommand(const QToolBar* toolBar, UINT id);

// Image `index` of toolbar strip `bitmapId`, drawn from its SVG at the strip's size
// (and at twice that for high-density screens). A null icon when there is none.
QIcon StripImage(int bitmapId, int index);

// An icon drawn from one of our SVG drawings at each of the given pixel sizes, a size when
// it is first asked for; drawn here rather than through an icon engine plugin, which a
// system may lack.
QIcon SvgIcon(const QString& resourcePath, const QList<int>& sizes);
