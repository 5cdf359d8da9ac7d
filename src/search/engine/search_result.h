// One hit of a search: the fields of a listing record, plus the folder that holds it.
#pragma once

#include <string>

#include "model/record_cells.h"
#include "platform/base/win_types.h"

struct SearchResult {
    WCHAR name[MAX_PATH];
    // The folder as walked, with one backslash appended ("C:" gives "C:\"). A deep hit's
    // folder can be longer than any fixed field, and a cut path would make the item
    // commands act on some other item, so it is kept whole.
    std::u16string folder;
    DWORD attributes;
    ULONGLONG size;
    FILETIME modified;
    int iconIndex;
    // Owned by the type cache, which never frees it.
    const WCHAR* typeText;
    // Folders show no size; the preference of the moment the hit was found chooses the form.
    SizeForm sizeForm;
    bool showsDate = true;

    std::u16string FullPath() const { return folder + name; }
};

// The record of a listing entry found in `folder` (a path without its trailing backslash).
SearchResult* BuildSearchResult(const WIN32_FIND_DATAW& entry, std::u16string_view folder);
