// The bookmarks menu: bookmark commands, Computer and Network, the recently visited
// places and the bookmarks.
#pragma once

#include <vector>

#include "model/location.h"

class QMenu;

// Fills an empty `menu` for a window showing a place of `kind`. The place on show, when
// it is Computer or Network, is marked and greyed, and so is "Bookmark This Location"
// (neither can be bookmarked). Recent places carry the commands ID_RECENT_FIRST + i,
// bookmarks ID_BOOKMARK_FIRST + i; an empty recent list greys out its submenu.
void FillBookmarksMenu(QMenu* menu, LocationKind kind, const std::vector<Location>& recentPlaces,
                       const std::vector<Location>& bookmarks);
