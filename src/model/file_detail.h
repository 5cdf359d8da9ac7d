// One item of a listing, copied bitwise; it owns no memory. A folder of a million items
// is a million of these, so the fields are ordered to leave no padding between them.
#pragma once

#include "platform/base/win_types.h"
#include "record_cells.h"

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
    // The letter of a drive that the Computer place lists, 0 in every other record: the
    // drive's name is text for people, this is what finds the drive.
    WCHAR driveLetter = 0;
    // Which of the size and date cells show (record_cells.h): drives and network places
    // have no time, folders no size.
    SizeForm sizeForm = SizeForm::None;
    bool showsDate = false;
};
