// The desktop's Trash, as freedesktop.org's Trash standard lays it out: the home
// Trash in $XDG_DATA_HOME/Trash for items on the home's file system, and on every other
// file system a Trash in its top folder ($topdir/.Trash/$uid when the administrator made
// a shared .Trash, else $topdir/.Trash-$uid). Each Trash holds the items in "files" and,
// under the same name plus ".trashinfo" in "info", where each came from and when.
//
// An item is never moved here: the file operation engine moves it, after this layer has
// chosen its Trash and name and written its .trashinfo (so that an item in the Trash can
// always be put back, whatever stops the move half-way).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

// Where one item goes into a Trash.
struct TrashSlot {
    std::u16string filesFolder; // the Trash's "files" folder, Windows form with a trailing backslash
    std::u16string name;        // the item's name there, free in "files" and "info"
    std::string infoPath;       // the host path of the .trashinfo written for it
};

// Whether a Trash can hold the local item at `path` (Windows form): one exists or can be
// made on its file system. False for network paths, read-only file systems and file
// systems where no Trash may be made. Makes nothing.
bool CanMoveToTrash(std::u16string_view path);

// Chooses the Trash for the item at `path`, making its folders when they are missing,
// picks a free name there (the item's own, or the item's own with a number before its
// extension) and writes the .trashinfo, created new. ERROR_NOT_SUPPORTED when no Trash can
// hold the item, otherwise the system's reason.
bool ReserveTrashSlot(std::u16string_view path, TrashSlot& slot);
// Removes the .trashinfo of a slot whose item did not arrive.
void ReleaseTrashSlot(const TrashSlot& slot);

// One trashed item.
struct TrashEntry {
    std::u16string item;     // in a Trash's "files" folder, Windows form
    std::u16string original; // where it came from, Windows form; empty when it has none here
    FILETIME deleted{};      // zero when the .trashinfo gives no date
};

// The items of every Trash on the drives of the drive table that have a .trashinfo.
std::vector<TrashEntry> ListTrash();
// The "info" folder of the home Trash (Windows form), which changes whenever an item goes
// into that Trash or leaves it; empty when there is none yet.
std::u16string HomeTrashInfoFolder();
// The entry of the trashed item `item`; false (ERROR_FILE_NOT_FOUND) when it is not an
// item in a Trash or its .trashinfo cannot be read.
bool ReadTrashEntry(std::u16string_view item, TrashEntry& entry);
// Removes the .trashinfo of `item` once the item has left the Trash.
bool ForgetTrashEntry(std::u16string_view item);
