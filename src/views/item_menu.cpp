/*
 * Hides the commands of a one-item context menu that do not fit the item. Actions are hidden
 * rather than removed, and a command the menu lacks is skipped.
 */
#include "views/item_menu.h"

#include <string_view>

#include <QAction>
#include <QMenu>

#include "platform/base/name_compare.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"
#include "views/clipboard.h"

void TrimOneItemMenu(QMenu* menu, const WCHAR* name, bool isFolder)
{
    const auto remove = [menu](UINT id) {
        if (QAction* action = FindMenuCommand(menu, id))
            action->setVisible(false);
    };
    if (!isFolder || !ClipboardHoldsList())
        remove(ID_PASTE);
    if (isFolder) {
        remove(ID_OPEN_IN_NOTEPAD);
        remove(ID_OPEN_WITH_CHOICE);
        return;
    }
    remove(ID_OPEN_IN_NEW_WINDOW);
    remove(ID_OPEN_IN_EXPLORER);
    remove(ID_OPEN_COMMAND_PROMPT);
    const std::u16string_view text(name);
    const std::size_t dot = text.rfind(u'.');
    // The name must end exactly four characters after its last dot. For example, "app.EXE" has
    // size 7 and its dot at 3, so 7 - 3 = 4, and the suffix is then compared against ".exe".
    if (dot != std::u16string_view::npos && text.size() - dot == 4 && StartsWithFolded(name + dot, u".exe"))
        remove(ID_OPEN_WITH_CHOICE);
}
