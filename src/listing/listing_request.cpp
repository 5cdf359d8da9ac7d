#include "listing_request.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <thread>

#include "model/size_text.h"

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

void SetSizeTexts(FileDetail& detail, const ListingPreferences& preferences)
{
    if (preferences.sizesInBytes)
        FormatByteCount(detail.size, detail.sizeText, std::size(detail.sizeText));
    else
        FormatSizeText(detail.size, detail.sizeText, std::size(detail.sizeText));
}

void SetName(FileDetail& detail, std::u16string_view name)
{
    const std::size_t length = std::min(name.size(), std::size(detail.name) - 1);
    std::copy_n(name.begin(), length, detail.name);
    detail.name[length] = 0;
}
