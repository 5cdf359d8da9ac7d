#include "drive_table.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <shared_mutex>
#include <sstream>

#include <dirent.h>

#include "host_path.h"
#include "pseudo_file_systems.h"

namespace {

struct Mount {
    std::string mountPoint;
    std::string root; // the part of the source file system mounted here ("/" unless bound)
    std::string fileSystem;
    std::string source;
    unsigned major = 0;
    unsigned minor = 0;
};

struct Table {
    bool loaded = false;
    std::vector<Drive> drives;
    std::vector<Mount> mounts;
};

std::shared_mutex tableLock;
Table table;

// mountinfo escapes space, tab, newline and backslash as \ooo.
std::string UnescapeOctal(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](std::size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<Mount> ParseMounts(std::string_view mountInfo)
{
    std::vector<Mount> mounts;
    std::istringstream in{std::string(mountInfo)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint, options, field;
        fields >> id >> parent >> device >> root >> mountPoint >> options;
        while (fields >> field && field != "-") { // optional fields end with "-"
        }
        Mount mount;
        if (!(fields >> mount.fileSystem >> mount.source))
            continue;
        mount.root = UnescapeOctal(root);
        mount.mountPoint = UnescapeOctal(mountPoint);
        mount.source = UnescapeOctal(mount.source);
        std::sscanf(device.c_str(), "%u:%u", &mount.major, &mount.minor);
        mounts.push_back(std::move(mount));
    }
    return mounts;
}

std::vector<Mount> ReadMounts()
{
    std::ifstream in("/proc/self/mountinfo");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseMounts(text.str());
}

bool IsUnder(std::string_view path, std::string_view root)
{
    if (root == "/")
        return !path.empty() && path[0] == '/';
    return path.substr(0, root.size()) == root && (path.size() == root.size() || path[root.size()] == '/');
}

const Mount* MountHolding(const std::vector<Mount>& mounts, const std::string& hostPath)
{
    const Mount* best = nullptr;
    for (const Mount& mount : mounts) // later mounts hide earlier ones at the same point
        if (IsUnder(hostPath, mount.mountPoint) && (!best || mount.mountPoint.size() >= best->mountPoint.size()))
            best = &mount;
    return best;
}

bool IsNetworkFileSystem(const std::string& type)
{
    static const char* const names[] = {"nfs",   "nfs4",       "cifs",        "smb3",         "smbfs",
                                        "ncpfs", "afs",        "9p",          "ceph",         "glusterfs",
                                        "davfs", "fuse.sshfs", "fuse.rclone", "fuse.smbnetfs"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return type == n; });
}

bool IsRemovableDevice(const Mount& mount)
{
    // The removable flag sits on the whole disk; a partition's sysfs folder is inside it.
    char path[96];
    for (const char* suffix : {"/removable", "/../removable"}) {
        std::snprintf(path, sizeof path, "/sys/dev/block/%u:%u%s", mount.major, mount.minor, suffix);
        std::ifstream in(path);
        int flag = 0;
        if (in >> flag)
            return flag == 1;
    }
    return mount.mountPoint.rfind("/media/", 0) == 0 || mount.mountPoint.rfind("/run/media/", 0) == 0;
}

std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) ? std::string(buffer) : path;
}

// File system labels as udev publishes them: /dev/disk/by-label/<escaped label> -> device.
std::u16string FileSystemLabel(const Mount& mount)
{
    DIR* dir = ::opendir("/dev/disk/by-label");
    if (!dir)
        return {};
    const std::string device = RealPath(mount.source);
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

std::vector<Drive> DrivesFromMounts(const std::vector<Mount>& mounts)
{
    std::vector<Drive> drives;
    Drive system;
    system.letter = u'C';
    system.hostRoot = "/";
    drives.push_back(system);
    std::vector<std::pair<unsigned, unsigned>> seenDevices;
    for (const Mount& mount : mounts) {
        if (mount.mountPoint == "/" || mount.root != "/")
            continue; // the system drive, bind mounts
        if (IsUnder(mount.mountPoint, "/boot"))
            continue; // boot and EFI partitions
        if (IsPseudoFileSystemType(mount.fileSystem))
            continue; // proc and the like, whatever their source
        const bool network = IsNetworkFileSystem(mount.fileSystem);
        const bool blockDevice = mount.source.rfind("/dev/", 0) == 0 && mount.fileSystem != "squashfs";
        if (!network && !blockDevice)
            continue; // tmpfs, overlay, ...
        const auto device = std::make_pair(mount.major, mount.minor);
        if (!network && std::find(seenDevices.begin(), seenDevices.end(), device) != seenDevices.end())
            continue;
        seenDevices.push_back(device);
        if (drives.back().letter == u'Z')
            break;
        Drive drive;
        drive.letter = static_cast<char16_t>(drives.back().letter + 1);
        drive.hostRoot = mount.mountPoint;
        if (network)
            drive.type = DRIVE_REMOTE;
        else if (mount.fileSystem == "iso9660" || mount.fileSystem == "udf")
            drive.type = DRIVE_CDROM;
        else if (IsRemovableDevice(mount))
            drive.type = DRIVE_REMOVABLE;
        if (!network)
            drive.label = FileSystemLabel(mount);
        drives.push_back(std::move(drive));
    }
    return drives;
}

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
    return DRIVE_FIXED;
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::vector<Drive> DrivesFromSetting(std::string_view setting)
{
    std::vector<Drive> drives;
    while (!setting.empty()) {
        const std::size_t end = std::min(setting.find(';'), setting.size());
        std::string_view entry = setting.substr(0, end);
        setting.remove_prefix(std::min(end + 1, setting.size()));
        if (entry.size() < 3 || entry[1] != '=')
            continue;
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
        if (letter < 'A' || letter > 'Z')
            continue;
        entry.remove_prefix(2);
        std::string_view parts[3];
        for (std::string_view& part : parts) {
            const std::size_t bar = std::min(entry.find('|'), entry.size());
            part = entry.substr(0, bar);
            entry.remove_prefix(std::min(bar + 1, entry.size()));
        }
        if (parts[0].empty() || parts[0][0] != '/')
            continue;
        Drive drive;
        drive.letter = static_cast<char16_t>(letter);
        drive.hostRoot = WithoutTrailingSlash(std::string(parts[0]));
        drive.label = Utf8ToUtf16(parts[1]);
        drive.type = DriveTypeFromName(parts[2]);
        std::erase_if(drives, [&](const Drive& d) { return d.letter == drive.letter; });
        drives.push_back(std::move(drive));
    }
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return drives;
}

void LoadLocked()
{
    table.mounts = ReadMounts();
    const char* setting = std::getenv("TARNWICK_DRIVES");
    table.drives = setting && setting[0] ? DrivesFromSetting(setting) : DrivesFromMounts(table.mounts);
    for (Drive& drive : table.drives)
        if (const Mount* mount = MountHolding(table.mounts, RealPath(drive.hostRoot)))
            drive.fileSystem = Utf8ToUtf16(mount->fileSystem);
    table.loaded = true;
}

template <typename Body>
auto WithTable(Body&& body)
{
    {
        std::shared_lock lock(tableLock);
        if (table.loaded)
            return body(table);
    }
    std::unique_lock lock(tableLock);
    if (!table.loaded)
        LoadLocked();
    return body(table);
}

} // namespace

std::vector<Drive> DrivesFromMountInfo(std::string_view mountInfo)
{
    return DrivesFromMounts(ParseMounts(mountInfo));
}

std::vector<Drive> ListDrives()
{
    return WithTable([](const Table& t) { return t.drives; });
}

bool FindDrive(char16_t letter, Drive& drive)
{
    if (letter >= u'a' && letter <= u'z')
        letter = static_cast<char16_t>(letter - u'a' + u'A');
    return WithTable([&](const Table& t) {
        for (const Drive& d : t.drives)
            if (d.letter == letter) {
                drive = d;
                return true;
            }
        return false;
    });
}

bool FindDriveForHostPath(std::string_view hostPath, Drive& drive, std::size_t& rootLength)
{
    return WithTable([&](const Table& t) {
        const Drive* best = nullptr;
        for (const Drive& d : t.drives)
            if (IsUnder(hostPath, d.hostRoot) && (!best || d.hostRoot.size() > best->hostRoot.size()))
                best = &d;
        if (!best)
            return false;
        drive = *best;
        rootLength = best->hostRoot == "/" ? 0 : best->hostRoot.size();
        return true;
    });
}

bool FindLabelTarget(char16_t letter, LabelTarget& target)
{
    Drive drive;
    if (!FindDrive(letter, drive))
        return false;
    const std::string root = RealPath(drive.hostRoot);
    return WithTable([&](const Table& t) {
        // The file system mounted at the drive's own folder, the last one mounted there;
        // a drive that is a folder inside a file system has no label of its own.
        const Mount* found = nullptr;
        for (const Mount& mount : t.mounts)
            if (mount.mountPoint == root && mount.root == "/")
                found = &mount;
        if (!found)
            return false;
        target = {found->fileSystem, found->source, found->mountPoint};
        return true;
    });
}

void NoteDriveLabel(char16_t letter, std::u16string_view label)
{
    std::unique_lock lock(tableLock);
    for (Drive& drive : table.drives)
        if (drive.letter == letter)
            drive.label = std::u16string(label);
}

void ReloadDriveTable()
{
    std::unique_lock lock(tableLock);
    LoadLocked();
}
