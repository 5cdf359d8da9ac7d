// Strings of search windows that browser windows do not already give.
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr StringData entries[] = {
    {ID_STOP_SEARCH, TW_TEXT("Strings", "Stop the search, keeping the items found so far\nStop Search")},
};

} // namespace

const std::span<const StringData> searchStrings{entries};
