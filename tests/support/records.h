// Listing records as tests write them by hand.
#pragma once

#include "model/file_detail.h"

namespace test_support {

// The record of an item called `name`, which must outlive it, as a listing's names do.
inline FileDetail Record(const char16_t* name, DWORD attributes = 0)
{
    FileDetail record{};
    record.name = name;
    record.attributes = attributes;
    return record;
}

} // namespace test_support
