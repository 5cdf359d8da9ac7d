/*
 * Keeps the user's network drive mappings in a per-user config file: ReadMappedDrives parses it
 * line by line into entries, WriteMappedDrives creates the config folders and rewrites the whole
 * file atomically, and MappedDrive turns one entry into a remote Drive.
 */
#include "mapped_drives.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include "atomic_file.h"
#include "host_path.h"
#include "platform/net/net_enum.h"

namespace {

// A letter per line at most, and no share root longer than a path may be.
constexpr std::size_t maxLines = 26;
constexpr std::size_t maxLineLength = 1024;

// XDG_CONFIG_HOME counts only when absolute; otherwise HOME is used, or /tmp when HOME is unset or
// empty.
std::string ConfigFolder()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::string(config) + "/tarnwick";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : "/tmp") + "/.config/tarnwick";
}

std::string MappedDrivesFile()
{
    return ConfigFolder() + "/mapped-drives";
}

bool MakeFolders(const std::string& folder)
{
    // Makes each prefix in turn after the leading slash, so "/a/b" makes "/a" then "/a/b"; an
    // existing level is fine, and npos makes the last step take the whole path.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        if (::mkdir(folder.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

} // namespace

std::vector<MappedDriveEntry> ReadMappedDrives()
{
    std::vector<MappedDriveEntry> drives;
    std::ifstream in(MappedDrivesFile());
    std::string line;
    // Keeps at most 26 accepted lines and does not drop repeated letters; a missing file gives no
    // entries.
    while (drives.size() < maxLines && std::getline(in, line)) {
        if (line.size() < 3 || line.size() > maxLineLength || line[0] < 'A' || line[0] > 'Z' || line[1] != '\t')
            continue;
        MappedDriveEntry entry;
        entry.letter = static_cast<char16_t>(line[0]);
        if (ParseShareRoot(Utf8ToUtf16(std::string_view(line).substr(2)), entry.shareRoot))
            drives.push_back(std::move(entry));
    }
    return drives;
}

bool WriteMappedDrives(const std::vector<MappedDriveEntry>& drives)
{
    if (!MakeFolders(ConfigFolder()))
        return false;
    std::string text;
    for (const MappedDriveEntry& drive : drives)
        text += static_cast<char>(drive.letter) + std::string("\t") + Utf16ToUtf8(drive.shareRoot) + '\n';
    return ReplaceFileAtomically(MappedDrivesFile(), text, 0600) != FALSE;
}

Drive MappedDrive(char16_t letter, std::u16string shareRoot, bool reconnect)
{
    Drive drive;
    drive.letter = letter;
    drive.type = DRIVE_REMOTE;
    // The label is the text after the last backslash, so "\\server\share" gives "share"; with no
    // backslash, npos + 1 wraps to 0 and the whole root is used.
    drive.label = shareRoot.substr(shareRoot.find_last_of(u'\\') + 1);
    drive.networkRoot = std::move(shareRoot);
    drive.reconnect = reconnect;
    return drive;
}
