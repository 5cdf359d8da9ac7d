#include "drive_table.h"

#include <cstdlib>
#include <mutex>
#include <shared_mutex>

#include "drive_config_file.h"
#include "drives_setting.h"
#include "host_path.h"
#include "mount_info.h"
#include "mounted_drives.h"

namespace {

struct Table {
    bool loaded = false;
    std::vector<Drive> drives;
    std::vector<Mount> mounts;
};

std::shared_mutex tableLock;
Table table;

void LoadLocked()
{
    table.mounts = ReadMountInfo();
    const char* setting = std::getenv("TARNWICK_DRIVES");
    table.drives = setting && setting[0] ? DrivesFromSetting(setting) : DrivesFromMounts(table.mounts);
    for (Drive& drive : table.drives)
        if (const Mount* mount = MountHolding(table.mounts, RealPath(drive.hostRoot)))
            drive.fileSystem = Utf8ToUtf16(mount->fileSystem);
    ApplyStoredLabels(table.drives);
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
    return DrivesFromMounts(ParseMountInfo(mountInfo));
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
            if (IsUnderFolder(hostPath, d.hostRoot) && (!best || d.hostRoot.size() > best->hostRoot.size()))
                best = &d;
        if (!best)
            return false;
        drive = *best;
        rootLength = best->hostRoot == "/" ? 0 : best->hostRoot.size();
        return true;
    });
}

DWORD StoreDriveLabel(char16_t letter, std::u16string_view label)
{
    Drive drive;
    if (!FindDrive(letter, drive))
        return ERROR_INVALID_DRIVE;
    // Under the table's lock, so that two labels stored at once both reach the file.
    std::unique_lock lock(tableLock);
    if (!StoreLabel(drive.hostRoot, Utf16ToUtf8(label)))
        return ERROR_ACCESS_DENIED;
    for (Drive& d : table.drives)
        if (d.letter == drive.letter)
            d.label = std::u16string(label);
    return ERROR_SUCCESS;
}

void ReloadDriveTable()
{
    std::unique_lock lock(tableLock);
    LoadLocked();
}
