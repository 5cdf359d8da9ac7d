/*
 * Builds the bookmarks menu from its menu resource, then marks the place on show, fills or greys
 * the recently visited submenu and appends one item per bookmark. Each added item carries its
 * command number as its data, which the window reads back when the menu is triggered; both lists
 * are capped by the width of their command ranges.
 */
#include "bookmarks_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>

#include "platform/kernel/shown_names.h"
#include "resources/menu_builder.h"
#include "resources/resource_ids.h"

namespace {

// Index of the recently visited submenu's item in the menu built from the resource; the submenu is
// found by position, not by command, so it must match the resource's layout.
constexpr int kRecentlyVisitedPosition = 6;

// Paths are shown as they are: an ampersand in a path is not a mnemonic.
QString PathText(const std::u16string& path)
{
    return QString::fromStdU16String(ShownPath(path)).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void MarkPlaceOnShow(QMenu* menu, UINT placeCommand)
{
    // Parented to the menu, so it goes with the menu; it makes Computer and Network one exclusive
    // pair of checks.
    auto* group = new QActionGroup(menu);
    for (UINT id : {ID_GO_COMPUTER, ID_GO_NETWORK}) {
        // Both commands are expected in the resource menu, since the result is used directly.
        QAction* action = FindMenuCommand(menu, id);
        action->setCheckable(true);
        action->setChecked(id == placeCommand);
        group->addAction(action);
    }
    FindMenuCommand(menu, placeCommand)->setEnabled(false);
    FindMenuCommand(menu, ID_BOOKMARK_THIS)->setEnabled(false);
}

} // namespace

void FillBookmarksMenu(QMenu* menu, LocationKind kind, const std::vector<Location>& recentPlaces,
                       const std::vector<Location>& bookmarks)
{
    const MenuData* data = FindMenu(IDR_BOOKMARKS_MENU);
    // Only the resource's first popup is appended, onto a menu the caller has already cleared.
    AppendMenuItems(menu, data->popups[0].popup);

    if (kind == LocationKind::Computer)
        MarkPlaceOnShow(menu, ID_GO_COMPUTER);
    else if (kind == LocationKind::Network)
        MarkPlaceOnShow(menu, ID_GO_NETWORK);

    // The recent item itself is enabled by default; only an empty list greys it.
    QAction* recentItem = MenuItemAt(menu, kRecentlyVisitedPosition);
    if (recentPlaces.empty()) {
        recentItem->setEnabled(false);
    } else {
        QMenu* recentMenu = recentItem->menu();
        recentMenu->clear();
        // A list longer than the recent command range shows only its first entries: with
        // ID_RECENT_FIRST to ID_RECENT_LAST spanning n commands, entry n and later are dropped.
        const std::size_t count = std::min<std::size_t>(recentPlaces.size(), ID_RECENT_LAST - ID_RECENT_FIRST + 1);
        for (std::size_t i = 0; i < count; ++i)
            recentMenu->addAction(PathText(recentPlaces[i].path))->setData(ID_RECENT_FIRST + static_cast<UINT>(i));
    }

    // The same cap for bookmarks, which go after the resource's own items at the end of the menu.
    const std::size_t bookmarkCount = std::min<std::size_t>(bookmarks.size(), ID_BOOKMARK_LAST - ID_BOOKMARK_FIRST + 1);
    for (std::size_t i = 0; i < bookmarkCount; ++i)
        menu->addAction(PathText(bookmarks[i].path))->setData(ID_BOOKMARK_FIRST + static_cast<UINT>(i));
}
