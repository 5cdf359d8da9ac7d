/*
 * Finds a device's file system label by resolving every link in udev's by-label folder and taking
 * the first one that leads to the same real path as the device. The link name's \xHH escapes are
 * decoded to bytes before the UTF-8 to UTF-16 conversion, so a label escaped byte by byte is put
 * back together whole.
 */
#include "device_label.h"

#include <dirent.h>

#include "host_path.h"
#include "mount_info.h"
#include "platform/base/hex_digit.h"

std::u16string DecodeUdevLabel(std::string_view linkName)
{
    std::string text;
    for (std::size_t i = 0; i < linkName.size(); ++i) {
        // Only a whole escape counts: a name may end anywhere, even inside one.
        const bool whole = i + 3 < linkName.size() && linkName[i] == '\\' && linkName[i + 1] == 'x';
        const int high = whole ? HexDigitValue(static_cast<unsigned char>(linkName[i + 2])) : -1;
        const int low = whole ? HexDigitValue(static_cast<unsigned char>(linkName[i + 3])) : -1;
        if (high >= 0 && low >= 0) {
            // For example, "My\x20Disk" gives the byte 0x20, and i += 3 with the loop's ++i moves
            // past all four escape characters, giving "My Disk".
            text += static_cast<char>(high * 16 + low);
            i += 3;
        } else {
            text += linkName[i];
        }
    }
    return Utf8ToUtf16(text);
}

// udev publishes labels as links /dev/disk/by-label/<label> -> device.
std::u16string FileSystemLabel(const std::string& source)
{
    DIR* dir = ::opendir("/dev/disk/by-label");
    if (!dir)
        return {};
    const std::string device = RealPath(source);
    std::u16string label;
    while (const dirent* entry = ::readdir(dir)) {
        // Skips "." and "..", along with any hidden entry.
        if (entry->d_name[0] == '.')
            continue;
        if (RealPath(std::string("/dev/disk/by-label/") + entry->d_name) != device)
            continue;
        label = DecodeUdevLabel(entry->d_name);
        break;
    }
    ::closedir(dir);
    return label;
}
