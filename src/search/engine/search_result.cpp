/*
 * Turns one directory entry into a heap-allocated search hit that the caller owns, taking the
 * name, time and size from the entry and the icon and type text from the shared type cache.
 */
#include "search/engine/search_result.h"

#include "listing/type_cache.h"
#include "model/text_buffer.h"
#include "state/app_state.h"

SearchResult* BuildSearchResult(const WIN32_FIND_DATAW& entry, std::u16string_view folder)
{
    auto* result = new SearchResult;
    CopyToBuffer(std::u16string_view(entry.cFileName), result->name, MAX_PATH);
    // Reserves one more than the folder's length for the backslash appended below, so "C:" becomes
    // "C:\" without growing the string again.
    result->folder.reserve(folder.size() + 1);
    result->folder.assign(folder);
    result->folder += u'\\';
    result->attributes = entry.dwFileAttributes;
    result->modified = entry.ftLastWriteTime;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // Folders get size 0 and SizeForm::None, so no size is shown for them.
        result->size = 0;
        result->sizeForm = SizeForm::None;
    } else {
        result->size = (static_cast<ULONGLONG>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
        // The preferences are read per record, so a change made during a search shows
        // in the records built afterwards.
        result->sizeForm = SizeFormFor(appState.sizesInBytes.load(std::memory_order_relaxed));
    }
    const TypeInfo& type = SharedTypeCache().ForItem(entry.cFileName, entry.dwFileAttributes);
    result->iconIndex = type.iconIndex;
    result->typeText = TypeText(type, appState.showExtensionAsType.load(std::memory_order_relaxed));
    return result;
}
