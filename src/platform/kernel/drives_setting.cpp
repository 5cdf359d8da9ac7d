/*
 * Parses the TARNWICK_DRIVES value into drives. Entries are separated by ';', and each is a
 * letter, then '=', then up to three '|'-separated fields: folder or share, label and type. A
 * share becomes a mapped drive and an absolute folder becomes a local one; anything else is
 * dropped.
 */
#include "drives_setting.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "host_path.h"
#include "mapped_drives.h"
#include "platform/net/net_enum.h"

namespace {

UINT DriveTypeFromName(std::string_view name)
{
    if (name == "removable")
        return DRIVE_REMOVABLE;
    if (name == "remote")
        return DRIVE_REMOTE;
    if (name == "cdrom")
        return DRIVE_CDROM;
    if (name == "ramdisk")
        return DRIVE_RAMDISK;
    // Unknown and empty type names give DRIVE_FIXED, so "D=/x" is a fixed drive.
    return DRIVE_FIXED;
}

std::string WithoutTrailingSlash(std::string path)
{
    // Keeps a lone "/": "/tmp/x//" becomes "/tmp/x", while "/" stays "/".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::vector<Drive> DrivesFromSetting(std::string_view setting)
{
    std::vector<Drive> drives;
    while (!setting.empty()) {
        // find gives npos for the last entry; min caps it at the size, and the min in
        // remove_prefix keeps it from stepping past the end.
        const std::size_t end = std::min(setting.find(';'), setting.size());
        std::string_view entry = setting.substr(0, end);
        setting.remove_prefix(std::min(end + 1, setting.size()));
        // An entry needs a letter, '=' and at least one more character, so "D=" alone is skipped.
        if (entry.size() < 3 || entry[1] != '=')
            continue;
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
        if (letter < 'A' || letter > 'Z')
            continue;
        entry.remove_prefix(2);
        std::string_view parts[3];
        // Missing fields stay empty and text after a third '|' is dropped: "D=/x|B" gives folder
        // "/x", label "B" and type "".
        for (std::string_view& part : parts) {
            const std::size_t bar = std::min(entry.find('|'), entry.size());
            part = entry.substr(0, bar);
            entry.remove_prefix(std::min(bar + 1, entry.size()));
        }
        Drive drive;
        std::u16string shareRoot;
        if (ParseShareRoot(Utf8ToUtf16(parts[0]), shareRoot)) {
            drive = MappedDrive(static_cast<char16_t>(letter), std::move(shareRoot), false);
            // An empty label keeps the one that MappedDrive gave.
            if (!parts[1].empty())
                drive.label = Utf8ToUtf16(parts[1]);
        } else if (!parts[0].empty() && parts[0][0] == '/') {
            drive.letter = static_cast<char16_t>(letter);
            drive.hostRoot = WithoutTrailingSlash(std::string(parts[0]));
            drive.label = Utf8ToUtf16(parts[1]);
            drive.type = DriveTypeFromName(parts[2]);
        } else {
            continue;
        }
        // A repeated letter replaces its earlier entry.
        std::erase_if(drives, [&](const Drive& d) { return d.letter == drive.letter; });
        drives.push_back(std::move(drive));
    }
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return drives;
}
