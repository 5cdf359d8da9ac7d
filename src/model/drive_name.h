// A drive by the names it goes by: its root folder, and the name the Computer place
// lists it under and its properties show. The name is for people only: code that needs
// the drive keeps its letter (FileDetail::driveLetter) and never reads it back out of
// the name.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/win_types.h"

// "C:", or "C: [Label]" when the drive has a label.
std::u16string DriveDisplayName(WCHAR letter, std::u16string_view label);

// The root folder of drive `letter`: C:\.
std::u16string DriveRootPath(WCHAR letter);
