/*
 * Lists the Trash on a worker thread into a TrashList. Each entry still present is looked up for
 * its attributes and size. It is shown by its original path, or by its Trash path when there is
 * none, and dated by its deletion time. NoteItem ties each row to its item in the Trash.
 */
#include "trash_listing.h"

#include "listing/listing_request.h"
#include "listing/type_cache.h"
#include "platform/kernel/files.h"
#include "platform/kernel/trash.h"
#include "state/app_state.h"

namespace {

void FillTrash(ListingRequest& request)
{
    // The cast holds because StartTrashListing replaces the result with a TrashList.
    auto& list = static_cast<TrashList&>(*request.result);
    TypeCache& types = SharedTypeCache();
    for (const TrashEntry& entry : ListTrash()) {
        WIN32_FIND_DATAW item{};
        // The handle is used only to read the item's attributes and size, and is closed at once.
        const HANDLE found = FindFirstFileW(entry.item.c_str(), &item);
        if (found == INVALID_HANDLE_VALUE)
            continue; // gone since the Trash was read
        FindClose(found);
        // An item whose place has no drive here is still listed, by its name in the Trash.
        const std::u16string& shown = entry.original.empty() ? entry.item : entry.original;
        // The type comes from the last component: "C:\Docs\a.txt" gives "a.txt", and a path
        // without a backslash is used whole.
        const std::u16string name = shown.substr(shown.find_last_of(u'\\') + 1);
        FileDetail detail{};
        list.SetName(detail, shown);
        detail.attributes = item.dwFileAttributes;
        detail.modified = entry.deleted;
        detail.showsDate = true;
        detail.size = (static_cast<ULONGLONG>(item.nFileSizeHigh) << 32) | item.nFileSizeLow;
        if (!(item.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            detail.sizeForm = SizeFormFor(request.preferences.sizesInBytes);
        const TypeInfo& type = types.ForItem(name.c_str(), item.dwFileAttributes);
        detail.iconIndex = type.iconIndex;
        detail.typeText = TypeText(type, request.preferences.showExtensionAsType);
        // The key is taken from the record as it is stored in the list, after Add.
        list.NoteItem(list[list.Add(detail)], entry.item);
    }
}

} // namespace

void StartTrashListing(ListingSink sink)
{
    auto request = std::make_unique<ListingRequest>();
    request->sink = std::move(sink);
    request->preferences = {appState.showHiddenFiles.load(std::memory_order_relaxed),
                            appState.sizesInBytes.load(std::memory_order_relaxed),
                            appState.showExtensionAsType.load(std::memory_order_relaxed)};
    request->result = std::make_unique<TrashList>();
    StartListing(std::move(request), FillTrash);
}
