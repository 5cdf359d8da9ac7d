// Listing a place on a worker thread.
//
// Each starter returns at once after launching one thread for one listing. The worker
// fills a new FileList and hands it to `window` in one synchronous
// SendMessageW(window, WM_LISTING_RESULT, tag, list): a non-zero answer means the window
// took the list and owns it, 0 (also the answer of a window that no longer exists) that
// the worker deletes it. `tag` comes back unchanged, so a receiver can tell a current
// result from a stale one; nothing ever cancels a worker. A failed enumeration delivers
// an empty list whose `error` is the system's code.
#pragma once

#include <string_view>

#include "platform/base/win_types.h"

// The items of a folder; `folderPath` ends with a backslash.
void StartFolderListing(std::u16string_view folderPath, HWND window, WPARAM tag);
// The subfolders of a folder, for the folder tree: only name, attributes, icon and type.
void StartSubfolderListing(std::u16string_view folderPath, HWND window, WPARAM tag);
// The drives, named "C:" or "C: [Label]", with their capacity.
void StartDriveListing(HWND window, WPARAM tag);
// The servers of the network.
void StartServerListing(HWND window, WPARAM tag);
// The disk shares of a server, given as \\server\ or as its bare name.
void StartShareListing(std::u16string_view serverPath, HWND window, WPARAM tag);
