// One item of a listing, copied bitwise; it owns no memory. A folder of a million items
// is a million of these, so the fields are ordered to leave no padding between them.
#pragma once

#include "platform/base/win_types.h"

struct FileDetail {
    // Kept by the FileList that holds the record (FileList::SetName), so that a record
    // takes the room of its own name rather than of the longest one possible. Never null.
    const WCHAR* name = u"";
    // Owned by the type cache, which never frees it.
    const WCHAR* typeText;
    ULONGLONG size;
    DWORD attributes;
    int iconIndex;
    FILETIME modified;
    // Wide enough for the plain byte count of any 64-bit size (20 digits).
    WCHAR sizeText[21];
    // "%04d-%02d-%02d %02d:%02d" is at most 17 characters: a file time's year has five
    // digits at most.
    WCHAR dateText[18];
    // The letter of a drive that the Computer place lists, 0 in every other record: the
    // drive's name is text for people, this is what finds the drive.
    WCHAR driveLetter = 0;
};
