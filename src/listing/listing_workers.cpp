/*
 * Starts each kind of listing. Every starter builds a request holding the sink, an optional path
 * and preferences read from the process-wide state. It then adds whatever its worker needs and
 * passes the request, with the matching fill function, to StartListing.
 */
#include "listing_workers.h"

#include "listing/folder_listing.h"
#include "listing/listing_request.h"
#include "listing/place_listing.h"
#include "platform/kernel/drive_table.h"
#include "platform/net/net_enum.h"
#include "state/app_state.h"

namespace {

std::unique_ptr<ListingRequest> NewRequest(ListingSink sink, std::u16string path = {})
{
    auto request = std::make_unique<ListingRequest>();
    request->sink = std::move(sink);
    request->path = std::move(path);
    // Each flag is read on its own, so a change made meanwhile may show only at the next listing.
    request->preferences = {appState.showHiddenFiles.load(std::memory_order_relaxed),
                            appState.sizesInBytes.load(std::memory_order_relaxed),
                            appState.showExtensionAsType.load(std::memory_order_relaxed)};
    return request;
}

} // namespace

void StartFolderListing(std::u16string_view folderPath, ListingSink sink)
{
    std::u16string pattern(folderPath);
    // `folderPath` ends with a backslash, so "C:\Dir\" gives the pattern "C:\Dir\*.*".
    pattern += u"*.*";
    StartListing(NewRequest(std::move(sink), std::move(pattern)), FillFolder);
}

void StartSubfolderListing(std::u16string_view folderPath, ListingSink sink)
{
    // The tree gives paths that end with a backslash, so the pattern holds two; the file
    // search reads them as one.
    std::u16string pattern(folderPath);
    pattern += u"\\*.*";
    StartListing(NewRequest(std::move(sink), std::move(pattern)), FillSubfolders);
}

void StartDriveListing(ListingSink sink, std::u16string trashRow)
{
    auto request = NewRequest(std::move(sink));
    request->trashRow = std::move(trashRow);
    StartListing(std::move(request), FillDrives);
}

void StartServerListing(ListingSink sink)
{
    auto request = NewRequest(std::move(sink));
    // The servers are gathered here, on the starter's thread, from mapped drives, recent locations
    // and bookmarks, so the worker reads no shared state.
    for (const Drive& drive : ListDrives())
        request->usedServers.emplace_back(ServerOfPath(drive.networkRoot));
    for (const std::vector<Location>* places : {&appState.recentLocations, &appState.bookmarkList}) {
        for (const Location& place : *places)
            request->usedServers.emplace_back(ServerOfPath(place.path));
    }
    StartListing(std::move(request), FillServers);
}

void StartShareListing(std::u16string_view serverPath, ListingSink sink)
{
    // The server path is passed through unchanged, since FillShares accepts both forms.
    StartListing(NewRequest(std::move(sink), std::u16string(serverPath)), FillShares);
}
