// One hit of a search: the fields of a listing record, plus the folder that holds it.
#pragma once

#include <string>

#include "model/date_text.h"
#include "model/size_text.h"
#include "platform/base/win_types.h"

struct SearchResult {
    WCHAR name[MAX_PATH];
    // The folder as walked, with one backslash appended ("C:" gives "C:\"). A deep hit's
    // folder can be longer than any fixed field, and a cut path would make the item
    // commands act on some other item, so it is kept whole.
    std::u16string folder;
    DWORD attributes;
    ULONGLONG size;
    WCHAR sizeText[kSizeTextCapacity];
    FILETIME modified;
    WCHAR dateText[kDateTextCapacity];
    int iconIndex;
    // Owned by the type cache, which never frees it.
    const WCHAR* typeText;

    std::u16string FullPath() const { return folder + name; }
};

// The record of a listing entry found in `folder` (a path without its trailing backslash).
SearchResult* BuildSearchResult(const WIN32_FIND_DATAW& entry, std::u16string_view folder);
