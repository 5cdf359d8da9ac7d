// FILETIME (100 ns units since 1601-01-01 UTC) conversions.
#pragma once

#include <ctime>

#include "platform/base/win_types.h"

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);
// Uses the host's time zone, with the daylight saving rule in force at that time.
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, FILETIME* localFileTime);

FILETIME FileTimeFromUnix(std::time_t seconds, long nanoseconds);
ULONGLONG FileTimeToU64(const FILETIME& fileTime);
