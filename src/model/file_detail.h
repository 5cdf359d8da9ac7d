// One item of a listing, copied bitwise; it owns no memory.
#pragma once

#include "platform/base/win_types.h"

struct FileDetail {
    WCHAR name[MAX_PATH];
    DWORD attributes;
    ULONGLONG size;
    // Wide enough for the plain byte count of any 64-bit size (20 digits).
    WCHAR sizeText[24];
    FILETIME modified;
    WCHAR dateText[26];
    int iconIndex;
    // Owned by the type cache, which never frees it.
    const WCHAR* typeText;
};
