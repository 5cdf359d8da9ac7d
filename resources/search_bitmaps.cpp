// IDB_SEARCH_TOOLBAR: the search window's toolbar strip, our own SVG drawings.
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

// Back, Stop Search, View Icons, View Details, Advanced Search, Help.
constexpr const char* searchToolBarImages[] = {
    ":/icons/go_back.svg",      ":/icons/stop_search.svg",     ":/icons/view_icons.svg",
    ":/icons/view_details.svg", ":/icons/advanced_search.svg", ":/icons/help.svg",
};

} // namespace

const BitmapStrip searchToolBarStrip{IDB_SEARCH_TOOLBAR, 24, searchToolBarImages};
