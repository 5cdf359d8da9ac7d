// The texts the properties dialogs build from what they counted or looked up.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/win_types.h"

// The size text, followed from 1,000 bytes on by the exact count: " (%d bytes)". The
// count starts at 1,000 although the size text itself turns to kilobytes only above it,
// so exactly 1,000 bytes shows the byte count twice.
std::u16string SizeWithBytesText(ULONGLONG bytes);

// "%d file%c and %d folder%c", "%d file%c", "%d folder%c" or "Empty", then " (%d hidden)"
// when any entry was hidden.
std::u16string ContentsText(int files, int folders, int hidden);

// "%s used out of %s": what the caller cannot use counts as used, quota included.
std::u16string CapacityText(ULONGLONG freeToCaller, ULONGLONG total);

// The window title of every properties dialog.
std::u16string PropertiesTitle(std::u16string_view name);
