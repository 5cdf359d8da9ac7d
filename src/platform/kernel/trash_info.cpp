/*
 * Turns a host path and a deletion time into the text of a .trashinfo file and reads such text
 * back. PercentEncodePath and PercentDecodePath convert between raw path bytes and the %XX form
 * held on the Path= line. ParseTrashInfo reads only the [Trash Info] group and reads its date with
 * the same layout that TrashInfoText writes.
 */
#include "trash_info.h"

#include <cstdio>

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~' || c == '/';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only trailing CR, space and tab are removed, so files with CRLF line ends parse; leading blanks
// stay.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// "YYYY-MM-DDThh:mm:ss" in local time; 0 for anything else.
std::time_t ParseDeletionDate(std::string_view text)
{
    // Shorter text fails the size check; anything after the 19th character is ignored.
    const std::string date(text.substr(0, 19));
    std::tm when{};
    char separator = 0;
    if (date.size() != 19 ||
        std::sscanf(date.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &when.tm_year, &when.tm_mon, &when.tm_mday, &separator,
                    &when.tm_hour, &when.tm_min, &when.tm_sec) != 7 ||
        separator != 'T')
        return 0;
    when.tm_year -= 1900;
    when.tm_mon -= 1;
    // -1 lets mktime decide whether summer time applied on that date.
    when.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&when);
    // A mktime failure counts as no date, like a missing one.
    return seconds == static_cast<std::time_t>(-1) ? 0 : seconds;
}

} // namespace

std::string PercentEncodePath(std::string_view hostPath)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const char byte : hostPath) {
        const auto c = static_cast<unsigned char>(byte);
        if (IsUnreserved(c)) {
            text += byte;
            continue;
        }
        text += '%';
        // For example, a space (0x20) becomes "%20" and byte 0xE9 becomes "%E9".
        text += kHex[c >> 4];
        text += kHex[c & 0xF];
    }
    return text;
}

bool PercentDecodePath(std::string_view text, std::string& hostPath)
{
    hostPath.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            hostPath += text[i];
            continue;
        }
        // Both hex digits must exist: "a%4" at the end of the text fails.
        const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        // "%00" is refused.
        if (low < 0 || (high == 0 && low == 0))
            return false;
        hostPath += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

std::string TrashInfoText(std::string_view path, std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char date[64];
    // The +1900 and +1 undo the shifts that ParseDeletionDate subtracts.
    std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string text = "[Trash Info]\nPath=";
    text += PercentEncodePath(path);
    text += "\nDeletionDate=";
    text += date;
    text += '\n';
    return text;
}

bool ParseTrashInfo(std::string_view text, TrashInfo& info)
{
    bool inGroup = false;
    bool havePath = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Any group header switches groups, so keys after a later group are skipped.
        if (line.starts_with('[')) {
            inGroup = line == "[Trash Info]";
            continue;
        }
        if (!inGroup)
            continue;
        // A Path that fails to decode leaves havePath false, so a later Path line may still
        // succeed; for DeletionDate the last line wins.
        if (line.starts_with("Path=") && !havePath)
            havePath = PercentDecodePath(line.substr(5), info.path) && !info.path.empty();
        else if (line.starts_with("DeletionDate="))
            info.deleted = ParseDeletionDate(line.substr(13));
    }
    return havePath;
}
