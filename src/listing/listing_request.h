// One listing on its way: what a starter hands its worker thread.
#pragma once

#include <memory>
#include <string>

#include "model/file_list.h"
#include "platform/base/win_types.h"
#include "platform/ui/app_messages.h"

// The preferences a listing follows. The starter copies them on the user-interface thread,
// so a worker never reads the process-wide state; a change made meanwhile shows at the
// next listing, as for a listing already under way.
struct ListingPreferences {
    bool showHiddenFiles = false;
    bool sizesInBytes = false;
    bool showExtensionAsType = false;
};

struct ListingRequest {
    HWND window = nullptr;
    UINT message = WM_LISTING_RESULT;
    WPARAM tag = 0;
    // The search pattern of the folder workers, the server of the share worker.
    std::u16string path;
    ListingPreferences preferences;
    std::unique_ptr<FileList> result = std::make_unique<FileList>();
};

using ListingFill = void (*)(ListingRequest& request);

// Runs `fill` on a new thread, then hands the result over and frees the request.
void StartListing(std::unique_ptr<ListingRequest> request, ListingFill fill);

// The record fields every worker fills the same way.
void SetSizeTexts(FileDetail& detail, const ListingPreferences& preferences);
void SetName(FileDetail& detail, std::u16string_view name);
