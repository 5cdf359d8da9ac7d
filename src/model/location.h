// A place that a browser window can show.
#pragma once

#include <string>

// Stored as a plain int: files and history entries may hold any value.
enum LocationKind : int {
    None = 0,
    Computer = 2,
    Network = 3,
    Server = 4,
    Folder = 5,
    // Our own place beyond those of the Windows program: the desktop's Trash.
    Trash = 6,
};

// The kinds that name a place a browser can list; None is the absence of one.
inline bool IsPlaceKind(int kind)
{
    return kind == Computer || kind == Network || kind == Server || kind == Folder || kind == Trash;
}

class Location {
public:
    Location() = default;
    Location(int kind, std::u16string path, int focusedItem = -1)
        : kind(kind),
          path(std::move(path)),
          focusedItem(focusedItem)
    {
    }

    int kind = None;
    std::u16string path;
    // Index in the sorted listing of the item focused when the place was left; -1 = none.
    int focusedItem = -1;
};
