/*
 * Keeps the recent list unique and newest first. A place of equal kind and path is erased before
 * the new one goes to the front, then the list is cut to kMaxRecentPlaces.
 */
#include "model/recent_places.h"

#include <algorithm>

void RememberRecentPlace(std::vector<Location>& recent, int kind, const std::u16string& path)
{
    const auto same = std::find_if(recent.begin(), recent.end(),
                                   [&](const Location& place) { return place.kind == kind && place.path == path; });
    if (same != recent.end())
        recent.erase(same);
    recent.insert(recent.begin(), Location(kind, path));
    if (recent.size() > kMaxRecentPlaces)
        recent.resize(kMaxRecentPlaces);
}
