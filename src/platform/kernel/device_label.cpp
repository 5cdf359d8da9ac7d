#include "device_label.h"

#include <cstdio>

#include <dirent.h>

#include "host_path.h"
#include "mount_info.h"

// udev publishes labels as links /dev/disk/by-label/<label> -> device, with the bytes
// of the label that a file name cannot hold written \xHH.
std::u16string FileSystemLabel(const std::string& source)
{
    DIR* dir = ::opendir("/dev/disk/by-label");
    if (!dir)
        return {};
    const std::string device = RealPath(source);
    std::u16string label;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (RealPath(std::string("/dev/disk/by-label/") + entry->d_name) != device)
            continue;
        std::string text;
        for (const char* p = entry->d_name; *p; ++p) {
            unsigned value = 0;
            if (p[0] == '\\' && p[1] == 'x' && std::sscanf(p + 2, "%2x", &value) == 1) {
                text += static_cast<char>(value);
                p += 3;
            } else {
                text += *p;
            }
        }
        label = Utf8ToUtf16(text);
        break;
    }
    ::closedir(dir);
    return label;
}
