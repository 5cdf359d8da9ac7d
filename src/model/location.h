// A place that a browser window can show.
#pragma once

#include <string>

// The settings files and the frame's navigation message carry a kind as its int, and a
// hand-edited file may hold any int: every value converts, and IsPlaceKind tells the
// kinds that name a place.
enum class LocationKind : int {
    None = 0,
    Computer = 2,
    Network = 3,
    Server = 4,
    Folder = 5,
    // Our own place beyond those of the Windows program: the desktop's Trash.
    Trash = 6,
};

// The kinds that name a place a browser can list; None is the absence of one.
inline bool IsPlaceKind(LocationKind kind)
{
    return kind == LocationKind::Computer || kind == LocationKind::Network || kind == LocationKind::Server ||
           kind == LocationKind::Folder || kind == LocationKind::Trash;
}

class Location {
public:
    Location() = default;
    Location(LocationKind kind, std::u16string path, int focusedItem = -1)
        : kind(kind),
          path(std::move(path)),
          focusedItem(focusedItem)
    {
    }

    LocationKind kind = LocationKind::None;
    std::u16string path;
    // Index in the sorted listing of the item focused when the place was left; -1 = none.
    int focusedItem = -1;
};
