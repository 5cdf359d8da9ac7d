// Listing a place on a worker thread.
//
// Each starter returns at once after launching one thread for one listing. The worker
// fills a new FileList and hands it to `sink` (listing_sink.h); nothing ever cancels a
// worker, so a receiver that starts several listings tells a current result from a stale
// one by what its sink carries. A failed enumeration delivers an empty list whose `error`
// is the system's code. Starters run on the user-interface thread: they copy the
// preferences of the process-wide state into the request.
#pragma once

#include <string_view>

#include "listing/listing_sink.h"

// The items of a folder; `folderPath` ends with a backslash.
void StartFolderListing(std::u16string_view folderPath, ListingSink sink);
// The subfolders of a folder, for the folder tree: only name, attributes, icon and type.
void StartSubfolderListing(std::u16string_view folderPath, ListingSink sink);
// The drives, named "C:" or "C: [Label]", with their capacity.
// A non-empty `trashRow` adds the Trash after them, by that name.
void StartDriveListing(ListingSink sink, std::u16string trashRow = {});
// The servers of the network.
void StartServerListing(ListingSink sink);
// The disk shares of a server, given as \\server\ or as its bare name.
void StartShareListing(std::u16string_view serverPath, ListingSink sink);
