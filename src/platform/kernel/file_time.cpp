/*
 * Converts between FILETIME tick counts, Unix seconds and calendar dates. FileTimeToU64 and
 * FromU64 join and split the two 32-bit halves, and every other function works on that one 64-bit
 * count: FileTimeFromUnix shifts the epoch, FileTimeToSystemTime splits ticks into days and
 * second-of-day and passes the days to CivilFromDays, and FileTimeToLocalFileTime adds the host's
 * UTC offset.
 */
#include "file_time.h"

#include "errors.h"

namespace {

constexpr ULONGLONG ticksPerSecond = 10'000'000;
constexpr ULONGLONG secondsFrom1601To1970 = 11'644'473'600;

FILETIME FromU64(ULONGLONG value)
{
    return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long long days, long long& year, unsigned& month, unsigned& day)
{
    days += 719468;
    // For negative days the subtraction makes the division round down, so dayOfEra stays
    // non-negative.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    // The year counted here starts in March, so January and February (mp 10 and 11) belong to the
    // following calendar year.
    year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2);
}

} // namespace

ULONGLONG FileTimeToU64(const FILETIME& fileTime)
{
    return (static_cast<ULONGLONG>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
}

FILETIME FileTimeFromUnix(std::time_t seconds, long nanoseconds)
{
    const long long since1601 = static_cast<long long>(seconds) + static_cast<long long>(secondsFrom1601To1970);
    if (since1601 < 0)
        return FILETIME{}; // before 1601 cannot be written
    // Sub-tick nanoseconds are truncated: seconds 0 with nanoseconds 150 gives 116444736000000001
    // ticks.
    return FromU64(static_cast<ULONGLONG>(since1601) * ticksPerSecond + static_cast<ULONGLONG>(nanoseconds) / 100);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime)
{
    // A set top bit would make the count negative once cast to long long below, so such values are
    // refused.
    if (!fileTime || !systemTime || (fileTime->dwHighDateTime & 0x80000000u)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ULONGLONG ticks = FileTimeToU64(*fileTime);
    const ULONGLONG totalSeconds = ticks / ticksPerSecond;
    const long long days1601 = static_cast<long long>(totalSeconds / 86400);
    const ULONGLONG secondOfDay = totalSeconds % 86400;
    long long year = 0;
    unsigned month = 0, day = 0;
    // Subtracting 134774 whole days re-bases the count from 1601 to 1970 for CivilFromDays.
    CivilFromDays(days1601 - static_cast<long long>(secondsFrom1601To1970 / 86400), year, month, day);
    systemTime->wYear = static_cast<WORD>(year);
    systemTime->wMonth = static_cast<WORD>(month);
    systemTime->wDay = static_cast<WORD>(day);
    // Day 0 gives (0 + 1) % 7 = 1, Monday, with Sunday as 0.
    systemTime->wDayOfWeek = static_cast<WORD>((days1601 + 1) % 7); // 1601-01-01 was a Monday
    systemTime->wHour = static_cast<WORD>(secondOfDay / 3600);
    systemTime->wMinute = static_cast<WORD>(secondOfDay / 60 % 60);
    systemTime->wSecond = static_cast<WORD>(secondOfDay % 60);
    systemTime->wMilliseconds = static_cast<WORD>(ticks / 10'000 % 1000);
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, FILETIME* localFileTime)
{
    if (!fileTime || !localFileTime) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ULONGLONG ticks = FileTimeToU64(*fileTime);
    const std::time_t unixSeconds = static_cast<std::time_t>(static_cast<long long>(ticks / ticksPerSecond) -
                                                             static_cast<long long>(secondsFrom1601To1970));
    std::tm local{};
    if (!localtime_r(&unixSeconds, &local)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // tm_gmtoff is in seconds east of UTC; at UTC+2 it adds 7200 × 10,000,000 ticks.
    const long long shifted = static_cast<long long>(ticks) +
                              static_cast<long long>(local.tm_gmtoff) * static_cast<long long>(ticksPerSecond);
    // A time just after 1601 in a zone west of UTC would shift below zero, so it is refused.
    if (shifted < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *localFileTime = FromU64(static_cast<ULONGLONG>(shifted));
    return TRUE;
}
