#include "date_text.h"

#include <cstdio>
#include <ctime>

#include "platform/kernel/file_time.h"
#include "text_buffer.h"

namespace {

constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Writes `value` as exactly `width` decimal digits, zeros first.
char* PutDigits(char* out, unsigned value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = static_cast<char>('0' + value % 10);
    return out + width;
}

// "%04d-%02d-%02d %02d:%02d", written digit by digit: a listing formats one per item,
// and snprintf was among the dearest steps of it.
std::size_t ShortDateAscii(const FILETIME& time, char (&scratch)[kDateTextCapacity])
{
    SYSTEMTIME utc;
    if (!FileTimeToSystemTime(&time, &utc))
        return 0;
    char* out = PutDigits(scratch, utc.wYear, utc.wYear > 9999 ? 5 : 4);
    *out++ = '-';
    out = PutDigits(out, utc.wMonth, 2);
    *out++ = '-';
    out = PutDigits(out, utc.wDay, 2);
    *out++ = ' ';
    out = PutDigits(out, utc.wHour, 2);
    *out++ = ':';
    out = PutDigits(out, utc.wMinute, 2);
    return static_cast<std::size_t>(out - scratch);
}

// Local calendar fields to a calendar time, letting the C library decide whether
// daylight saving applies, then back to broken-down local time. Clock times that fall
// into a daylight saving gap come out normalised, as the conversion defines them.
bool LocalCalendarTime(const SYSTEMTIME& local, std::tm& out)
{
    std::time_t seconds = 0;
    if (local.wYear >= 1900) {
        std::tm fields{};
        fields.tm_year = local.wYear - 1900;
        fields.tm_mon = local.wMonth - 1;
        fields.tm_mday = local.wDay;
        fields.tm_hour = local.wHour;
        fields.tm_min = local.wMinute;
        fields.tm_sec = local.wSecond;
        fields.tm_isdst = -1;
        fields.tm_wday = -1; // mktime returns -1 for a valid second too; this tells them apart
        seconds = std::mktime(&fields);
        if (fields.tm_wday == -1)
            return false;
    }
    return localtime_r(&seconds, &out) != nullptr;
}

} // namespace

std::size_t FormatShortDateText(const FILETIME& time, WCHAR* buffer, std::size_t capacity)
{
    char scratch[kDateTextCapacity];
    return CopyToBuffer(std::string_view(scratch, ShortDateAscii(time, scratch)), buffer, capacity);
}

std::u16string ShortDateText(const FILETIME& time)
{
    char scratch[kDateTextCapacity];
    const std::size_t length = ShortDateAscii(time, scratch);
    return std::u16string(scratch, scratch + length);
}

std::u16string LongDateText(const FILETIME& time)
{
    if (time.dwLowDateTime == 0 && time.dwHighDateTime == 0)
        return u"Unknown";

    FILETIME localTime;
    SYSTEMTIME local;
    std::tm fields;
    if (!FileTimeToLocalFileTime(&time, &localTime) || !FileTimeToSystemTime(&localTime, &local) ||
        !LocalCalendarTime(local, fields))
        return {};

    // Formatted by hand rather than with strftime: the process may run under any
    // locale, and these texts are English like the rest of the program.
    const int hour12 = fields.tm_hour % 12 == 0 ? 12 : fields.tm_hour % 12;
    char text[128];
    const int length = std::snprintf(
        text, sizeof text, "%s, %s %02d %04d, %02d:%02d:%02d %s", kWeekdays[fields.tm_wday], kMonths[fields.tm_mon],
        fields.tm_mday, fields.tm_year + 1900, hour12, fields.tm_min, fields.tm_sec, fields.tm_hour < 12 ? "AM" : "PM");
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text)
        return {};
    return std::u16string(text, text + length);
}
