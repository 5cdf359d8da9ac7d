// The size and date cells of a listing record (FileDetail, SearchResult), made from the
// record's own values whenever a row is shown. A folder of a million items would
// otherwise keep some eighty bytes of text per item that only the rows on screen ever show.
#pragma once

#include <cstdint>
#include <string>

#include "date_text.h"
#include "size_text.h"

// How a record shows its size: folders and the places without one show none; the other
// two are the forms of size_text.h, as the user's preference was when the record was made.
enum class SizeForm : std::uint8_t { None, Rounded, Bytes };

inline SizeForm SizeFormFor(bool sizesInBytes)
{
    return sizesInBytes ? SizeForm::Bytes : SizeForm::Rounded;
}

template <class Record>
std::u16string SizeCellText(const Record& item)
{
    switch (item.sizeForm) {
    case SizeForm::Rounded:
        return SizeText(item.size);
    case SizeForm::Bytes:
        return ByteCountText(item.size);
    case SizeForm::None:
        break;
    }
    return {};
}

template <class Record>
std::u16string DateCellText(const Record& item)
{
    return item.showsDate ? ShortDateText(item.modified) : std::u16string();
}
