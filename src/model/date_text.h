// The text forms of a point in time shown in lists and properties.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/win_types.h"

// Room for the listing's date with its terminator.
inline constexpr std::size_t kDateTextCapacity = 26;

// "%04d-%02d-%02d %02d:%02d" of the time in UTC, as the lists show it. A time the
// calendar conversion refuses gives an empty text. Returns the length written.
std::size_t FormatShortDateText(const FILETIME& time, WCHAR* buffer, std::size_t capacity);
std::u16string ShortDateText(const FILETIME& time);

// "Tuesday, March 04 2008, 09:05:07 PM": the time in the host's local time zone, with
// English names and a 12-hour clock whatever the user's locale. A zero time gives
// "Unknown". A local date before 1900 falls back to the start of the Unix epoch, shown
// in local time. Dates after the year 3000 are shown as they are: nothing in this
// formatting limits the year, and a true date tells the user more than a blank field.
// A time the calendar conversion refuses gives an empty text.
std::u16string LongDateText(const FILETIME& time);
