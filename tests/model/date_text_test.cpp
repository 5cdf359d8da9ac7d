/*
 * Checks the long and short date texts made from FILETIME values. The long form is shown in local
 * time, and each case sets its own time zone through ZoneGuard, which changes TZ and restores it
 * afterwards. The short form is UTC whatever the zone. Input times are built from UTC calendar
 * fields with timegm and FileTimeFromUnix, so they do not depend on the zone in force.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "model/date_text.h"
#include "platform/kernel/file_time.h"

namespace {

// The tests pick their time zone with POSIX rules, which need no zone database.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone)
    {
        // The old value is copied, because the pointer getenv returns may not stay valid after the
        // setenv below.
        if (const char* old = std::getenv("TZ"))
            previous_ = old, hadPrevious_ = true;
        setenv("TZ", zone, 1);
        // tzset makes the C library reread TZ; without it, later local-time conversions could
        // still use the old zone.
        tzset();
    }
    // Restores TZ, or removes it if it was unset, and rereads it, so later tests see the process's
    // original zone.
    ~ZoneGuard()
    {
        if (hadPrevious_)
            setenv("TZ", previous_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string previous_;
    bool hadPrevious_ = false;
};

FILETIME Utc(int year, int month, int day, int hour, int minute, int second)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // timegm reads the fields as UTC, unlike mktime, so the cases built before each guard changes
    // the zone still name the same instant.
    return FileTimeFromUnix(timegm(&fields), 0);
}

struct DateCase {
    const char* zone;
    FILETIME time;
    const char16_t* text;
};

} // namespace

TEST(LongDateText, EnglishTwelveHourClockInLocalTime)
{
    const char* newYork = "EST5EDT,M3.2.0,M11.1.0";
    const DateCase cases[] = {
        {"UTC0", Utc(2008, 3, 4, 21, 5, 7), u"Tuesday, March 04 2008, 09:05:07 PM"},
        {"UTC0", Utc(2021, 1, 1, 0, 0, 0), u"Friday, January 01 2021, 12:00:00 AM"},
        {"UTC0", Utc(2021, 7, 15, 12, 30, 59), u"Thursday, July 15 2021, 12:30:59 PM"},
        // Daylight saving is the rule in force on that date, not today.
        {newYork, Utc(2021, 7, 15, 12, 0, 0), u"Thursday, July 15 2021, 08:00:00 AM"},
        {newYork, Utc(2021, 12, 15, 12, 0, 0), u"Wednesday, December 15 2021, 07:00:00 AM"},
        // Before 1900 the date falls back to the epoch, shown in local time.
        {"UTC0", Utc(1850, 6, 1, 12, 0, 0), u"Thursday, January 01 1970, 12:00:00 AM"},
        {newYork, Utc(1850, 6, 1, 12, 0, 0), u"Wednesday, December 31 1969, 07:00:00 PM"},
        // Past the year 3000 the date is still shown as it is.
        {"UTC0", Utc(3001, 2, 3, 4, 5, 6), u"Tuesday, February 03 3001, 04:05:06 AM"},
    };
    for (const auto& c : cases) {
        // A guard per case, destroyed at the end of each iteration, so every case sees only its
        // own zone.
        ZoneGuard zone(c.zone);
        // With the zone below, 12:00 UTC in July shows as 08:00 at four hours behind, and in
        // December as 07:00 at five hours behind.
        EXPECT_EQ(LongDateText(c.time), c.text) << c.zone;
    }
}

TEST(LongDateText, ZeroTimeIsUnknown)
{
    // An all-zero FILETIME is shown as "Unknown", not as a date.
    EXPECT_EQ(LongDateText(FILETIME{}), u"Unknown");
}

TEST(ShortDateText, ListingFormIsUtcWhateverTheZone)
{
    ZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
    const FILETIME time = Utc(2008, 3, 4, 21, 5, 7);
    // 21:05 UTC stays 21:05 although the zone set above is behind UTC.
    EXPECT_EQ(ShortDateText(time), u"2008-03-04 21:05");
    WCHAR buffer[kDateTextCapacity];
    FormatShortDateText(time, buffer, kDateTextCapacity);
    EXPECT_EQ(std::u16string(buffer), u"2008-03-04 21:05");
}

TEST(ShortDateText, FromTheFirstToTheLastFileTimeAndIntoTheDateBuffer)
{
    const struct {
        ULONGLONG ticks;
        const char16_t* text;
    } cases[] = {
        {0, u"1601-01-01 00:00"},
        {116444736000000000ULL, u"1970-01-01 00:00"},
        // The largest time the conversion takes has a five-digit year.
        {0x7FFFFFFFFFFFFFFFULL, u"30828-09-14 02:48"},
    };
    for (const auto& c : cases) {
        // The 64-bit tick count is split into the low and high 32-bit halves of FILETIME.
        const FILETIME time{static_cast<DWORD>(c.ticks), static_cast<DWORD>(c.ticks >> 32)};
        EXPECT_EQ(ShortDateText(time), c.text);
        WCHAR buffer[kDateTextCapacity];
        // A buffer of kDateTextCapacity units must hold the five-digit-year text and its
        // terminator.
        FormatShortDateText(time, buffer, kDateTextCapacity);
        EXPECT_EQ(std::u16string(buffer), c.text);
    }
}
