/*
 * Builds the file list's context menu by loading one popup of a menu resource, chosen by the
 * place's kind and the number of selected rows, and then adjusting it to fit. Trash rows in
 * Computer and the Trash place use the trash menu. Network and server places have a popup only
 * when something is selected. The popup then gets its default item or its checked sort entry,
 * Rename and Eject enabled per drive, Paste removed where there is nothing to paste, and finally
 * NameProgramsInMenu.
 */
#include "browser/browser_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "browser/service_drive.h"
#include "model/drive_name.h"
#include "model/file_list.h"
#include "model/location.h"
#include "platform/kernel/volumes.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"
#include "views/clipboard.h"
#include "views/item_menu.h"
#include "views/open_item.h"

namespace {

// Position of the separator before Paste in the popups that lose both together.
constexpr int kSeparatorBeforePaste = 2;

// The sort entries go into an exclusive group owned by the menu, so they act as radio items and
// are freed with it. An entry missing from the popup is skipped. The checked id is ID_SORT_BY_NAME
// plus the column, so column 2 checks ID_SORT_BY_NAME + 2; this needs the ids from name to type to
// be consecutive in column order.
void MarkSortEntry(QMenu* menu, int sortColumn)
{
    auto* group = new QActionGroup(menu);
    for (UINT id = ID_SORT_BY_NAME; id <= ID_SORT_BY_TYPE; ++id) {
        if (QAction* entry = FindMenuCommand(menu, id)) {
            entry->setCheckable(true);
            entry->setChecked(id == ID_SORT_BY_NAME + static_cast<UINT>(sortColumn));
            group->addAction(entry);
        }
    }
}

// The separator is found by its fixed position before Paste is removed, while the popup is still
// as the resource built it.
void RemovePaste(QMenu* menu, bool withSeparatorBefore)
{
    if (withSeparatorBefore)
        menu->removeAction(MenuItemAt(menu, kSeparatorBeforePaste));
    menu->removeAction(FindMenuCommand(menu, ID_PASTE));
}

} // namespace

QMenu* BuildPlaceMenu(LocationKind kind, const FileList* list, const std::vector<int>& rows, int sortColumn,
                      QWidget* parent)
{
    // A null list counts as an empty selection, so the code below never dereferences it when count
    // is zero.
    const std::size_t count = list ? rows.size() : 0;
    // The Trash in Computer, and the Trash place, have a menu of their own.
    const bool trashRow = kind == LocationKind::Computer && count == 1 && (*list)[rows.front()].driveLetter == 0;
    if (trashRow || kind == LocationKind::Trash) {
        // Popup 2 is for the Trash row in Computer, popup 0 for the Trash place with nothing
        // selected, and popup 1 for a selection in it.
        QMenu* menu = LoadPopupMenu(IDR_TRASH_MENU, trashRow ? 2 : count == 0 ? 0 : 1, parent);
        if (menu && count != 0)
            menu->setDefaultAction(MenuItemAt(menu, 0));
        return menu;
    }
    int menuId;
    int popup;
    switch (kind) {
    case LocationKind::Computer:
        menuId = IDR_COMPUTER_MENU;
        // Popup 0 is for no selection, 1 for one row and 2 for several; for example, three rows
        // selected in a folder load popup 2 of IDR_FOLDER_MENU.
        popup = count == 0 ? 0 : count == 1 ? 1 : 2;
        break;
    case LocationKind::Folder:
        menuId = IDR_FOLDER_MENU;
        popup = count == 0 ? 0 : count == 1 ? 1 : 2;
        break;
    case LocationKind::Network:
    case LocationKind::Server:
        if (count == 0)
            return nullptr;
        menuId = kind == LocationKind::Network ? IDR_NETWORK_MENU : IDR_SERVER_MENU;
        // Network and server menus have no popup for an empty selection, so popup 0 serves one row
        // and popup 1 serves several.
        popup = count == 1 ? 0 : 1;
        break;
    default:
        return nullptr;
    }
    QMenu* menu = LoadPopupMenu(menuId, popup, parent);
    if (!menu)
        return nullptr;
    if (count == 0)
        MarkSortEntry(menu, sortColumn);
    else
        menu->setDefaultAction(MenuItemAt(menu, 0));

    // The clipboard is read once here, so every Paste decision below sees the same answer.
    const bool canPaste = ClipboardHoldsList();
    if (count == 1) {
        // Only a single drive row in Computer gets Rename and Eject checked: Rename by whether its
        // root's volume label can be set, Eject by CanEjectDrive.
        if (kind == LocationKind::Computer)
            if (QAction* rename = FindMenuCommand(menu, ID_RENAME))
                rename->setEnabled(CanSetVolumeLabel(DriveRootPath((*list)[rows.front()].driveLetter).c_str()));
        if (kind == LocationKind::Computer)
            if (QAction* eject = FindMenuCommand(menu, ID_EJECT))
                eject->setEnabled(CanEjectDrive((*list)[rows.front()]));
        // A single folder item's popup is trimmed by its name and directory flag, and Paste there
        // is left to that trimming. Elsewhere Paste goes when the clipboard is empty, together
        // with its separator in Computer.
        if (kind == LocationKind::Folder) {
            const FileDetail& item = (*list)[rows.front()];
            TrimOneItemMenu(menu, item.name, (item.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
        } else if (!canPaste) {
            RemovePaste(menu, kind == LocationKind::Computer);
        }
    } else if (count == 0 && kind == LocationKind::Folder && !canPaste) {
        RemovePaste(menu, true);
    }
    NameProgramsInMenu(menu);
    return menu;
}
