#include "listing_request.h"

#include <new>
#include <thread>

void StartListing(std::unique_ptr<ListingRequest> request, ListingFill fill)
{
    std::thread([request = std::move(request), fill]() {
        try {
            fill(*request);
        } catch (const std::bad_alloc&) {
            // What fitted is still worth showing; the receiver reports the shortage.
            request->result->error = ERROR_NOT_ENOUGH_MEMORY;
        }
        request->sink(request->result);
    }).detach();
}
