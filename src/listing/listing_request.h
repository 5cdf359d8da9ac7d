// One listing on its way: what a starter hands its worker thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "listing/listing_sink.h"
#include "model/file_list.h"

// The preferences a listing follows. The starter copies them on the user-interface thread,
// so a worker never reads the process-wide state; a change made meanwhile shows at the
// next listing, as for a listing already under way.
struct ListingPreferences {
    bool showHiddenFiles = false;
    bool sizesInBytes = false;
    bool showExtensionAsType = false;
};

struct ListingRequest {
    ListingSink sink;
    // The search pattern of the folder workers, the server of the share worker.
    std::u16string path;
    ListingPreferences preferences;
    // The servers worker: the servers the user has used (mapped drives, recent places,
    // bookmarks), gathered by the starter so that the worker reads no shared state.
    std::vector<std::u16string> usedServers;
    // The drives worker: the name of the Trash's row after the drives; empty for none.
    std::u16string trashRow;
    std::unique_ptr<FileList> result = std::make_unique<FileList>();
};

using ListingFill = void (*)(ListingRequest& request);

// Runs `fill` on a new thread, then hands the result over and frees the request.
void StartListing(std::unique_ptr<ListingRequest> request, ListingFill fill);
