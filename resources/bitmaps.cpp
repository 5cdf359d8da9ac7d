// Toolbar strips: our own SVG drawings in resources/icons/, taken in order.
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

// Back, Forward, Up, View Icons, View Details, New Window, Advanced Search,
// Preferences, Help.
constexpr const char* mainToolBarImages[] = {
    ":/icons/go_back.svg",         ":/icons/go_forward.svg",   ":/icons/go_up.svg",
    ":/icons/view_icons.svg",      ":/icons/view_details.svg", ":/icons/new_window.svg",
    ":/icons/advanced_search.svg", ":/icons/preferences.svg",  ":/icons/help.svg",
};

// The bookmarks button's star, then the arrow before every level button.
constexpr const char* crumbBarImages[] = {":/icons/bookmark_star.svg", ":/icons/crumb_arrow.svg"};

} // namespace

const BitmapStrip mainToolBarStrip{IDB_MAIN_TOOLBAR, 24, mainToolBarImages};
const BitmapStrip crumbBarStrip{IDB_CRUMB_BAR, 16, crumbBarImages};
