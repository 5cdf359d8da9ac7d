/*
 * Keeps one process-wide drive table behind a shared mutex. LoadLocked builds it on first use from
 * TARNWICK_DRIVES, or else from the current mounts plus attached volumes, and then adds mapped
 * network drives. Lookups go through WithTable, which takes the exclusive lock only when the table
 * is not yet loaded. Mapping, unmapping and ReloadDriveTable rebuild the whole table under the
 * exclusive lock. sessionMappings and volumeLetters live outside the table, so a rebuild keeps
 * them. NoteDriveLabel edits the loaded table in place.
 */
#include "drive_table.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>

#include "attached_volumes.h"
#include "drives_setting.h"
#include "host_path.h"
#include "mapped_drives.h"
#include "mount_info.h"
#include "mounted_drives.h"
#include "platform/net/net_enum.h"

namespace {

struct Table {
    bool loaded = false;
    std::vector<Drive> drives;
};

// Guards table, sessionMappings and volumeLetters: shared for lookups, exclusive for any rebuild
// or edit.
std::shared_mutex tableLock;
Table table;
// Network drives mapped for this run only, kept across reloads of the table.
std::vector<Drive> sessionMappings;
// The letters of the device service's volumes, kept across reloads while they are present.
VolumeLetters volumeLetters;

// Mapped drives take only letters that nothing else holds.
void AddMappedDrives(std::vector<Drive>& drives)
{
    // File entries are added before session ones, so the file's mapping wins when both name a
    // letter. Example: the table holds C and D and the file maps D and S, so D is skipped and only
    // S is added.
    auto add = [&](Drive drive) {
        drive.userMapped = true;
        if (std::none_of(drives.begin(), drives.end(), [&](const Drive& d) { return d.letter == drive.letter; }))
            drives.push_back(std::move(drive));
    };
    for (const MappedDriveEntry& entry : ReadMappedDrives())
        add(MappedDrive(entry.letter, entry.shareRoot, true));
    for (const Drive& drive : sessionMappings)
        add(drive);
    // Mapped drives were appended at the end, so sorting restores the letter order that ListDrives
    // promises.
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
}

void LoadLocked()
{
    // The mounts are read once and used both for the default table and for the file-system lookup
    // below.
    const std::vector<Mount> mounts = ReadMountInfo();
    const char* setting = std::getenv("TARNWICK_DRIVES");
    // A set, non-empty TARNWICK_DRIVES replaces the mounts and attached volumes entirely; an empty
    // value counts as unset.
    if (setting && setting[0]) {
        table.drives = DrivesFromSetting(setting);
    } else {
        table.drives = DrivesFromMounts(mounts);
        MergeAttachedVolumes(table.drives, AttachedVolumes(), volumeLetters);
    }
    // Only local, mounted drives get a file-system name, taken from the mount that holds the
    // drive's resolved folder; share drives and unmounted ones keep what they had.
    for (Drive& drive : table.drives)
        if (drive.networkRoot.empty() && drive.mounted)
            if (const Mount* mount = MountHolding(mounts, RealPath(drive.hostRoot)))
                drive.fileSystem = Utf8ToUtf16(mount->fileSystem);
    // Mapped drives come last, so they never take a letter from the setting or the mounts.
    AddMappedDrives(table.drives);
    table.loaded = true;
}

template <typename Body>
auto WithTable(Body&& body)
{
    {
        // Fast path: once the table is loaded, readers share the lock and run body concurrently.
        std::shared_lock lock(tableLock);
        if (table.loaded)
            return body(table);
    }
    std::unique_lock lock(tableLock);
    // Checked again because another thread may have loaded the table between the release of the
    // shared lock and the taking of the exclusive one.
    if (!table.loaded)
        LoadLocked();
    return body(table);
}

} // namespace

// Only parses and converts; it neither reads nor changes the shared table.
std::vector<Drive> DrivesFromMountInfo(std::string_view mountInfo)
{
    return DrivesFromMounts(ParseMountInfo(mountInfo));
}

std::vector<Drive> ListDrives()
{
    // Returns a copy, so the caller keeps nothing that points into the table after the lock is
    // released.
    return WithTable([](const Table& t) { return t.drives; });
}

bool FindDrive(char16_t letter, Drive& drive)
{
    // Lowercase letters are folded, so 'd' finds D:.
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
        // The longest matching root wins. With C: on "/" and D: on "/media/disk", the path
        // "/media/disk/a" picks D: and rootLength becomes 11.
        for (const Drive& d : t.drives)
            if (d.networkRoot.empty() && d.mounted && IsUnderFolder(hostPath, d.hostRoot) &&
                (!best || d.hostRoot.size() > best->hostRoot.size()))
                best = &d;
        if (!best)
            return false;
        drive = *best;
        // A root of "/" gives 0, so the remainder keeps its leading slash: "/etc" on C: leaves
        // "/etc".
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
    // The mounts as they are now, not as the table saw them: disks are swapped while the
    // program runs, and the label must go to the one at the drive's folder today.
    // The file system mounted at the drive's own folder, the last one mounted there; a
    // drive that is a folder inside a file system has no label of its own.
    const std::vector<Mount> mounts = ReadMountInfo();
    const Mount* found = nullptr;
    for (const Mount& mount : mounts)
        if (mount.mountPoint == root && mount.root == "/")
            found = &mount;
    if (!found)
        return false;
    target = {found->fileSystem, found->source, found->mountPoint};
    return true;
}

void NoteDriveLabel(char16_t letter, std::u16string_view label)
{
    // Changes only the loaded copy; if the table has not been loaded yet, nothing is stored here.
    std::unique_lock lock(tableLock);
    for (Drive& drive : table.drives)
        if (drive.letter == letter)
            drive.label = std::u16string(label);
}

DWORD AddMappedDrive(char16_t letter, std::u16string_view shareRoot, bool reconnect)
{
    std::u16string root;
    // The share is checked before the lock is taken, so a malformed one never causes a table load.
    if (!ParseShareRoot(shareRoot, root))
        return ERROR_BAD_NETPATH;
    std::unique_lock lock(tableLock);
    // Loaded here so that the letter check sees the current table.
    if (!table.loaded)
        LoadLocked();
    // A letter outside A to Z, lowercase included, gets ERROR_ALREADY_ASSIGNED, as does a letter
    // already held by a mount, the setting or a mapping.
    if (letter < u'A' || letter > u'Z' ||
        std::any_of(table.drives.begin(), table.drives.end(), [&](const Drive& d) { return d.letter == letter; }))
        return ERROR_ALREADY_ASSIGNED;
    if (reconnect) {
        std::vector<MappedDriveEntry> stored = ReadMappedDrives();
        stored.push_back({letter, root});
        // The file is written before the rebuild so that LoadLocked reads the new entry back; if
        // the write fails, the table is left as it was.
        if (!WriteMappedDrives(stored))
            return ERROR_ACCESS_DENIED;
    } else {
        sessionMappings.push_back(MappedDrive(letter, root, false));
    }
    // Rebuilding instead of inserting puts the new drive through AddMappedDrives and its letter
    // ordering.
    LoadLocked();
    return ERROR_SUCCESS;
}

DWORD RemoveMappedDrive(char16_t letter)
{
    std::unique_lock lock(tableLock);
    std::vector<MappedDriveEntry> stored = ReadMappedDrives();
    // Generic, so the same test works on both file entries and session drives.
    const auto sameLetter = [&](const auto& drive) { return drive.letter == letter; };
    const std::size_t fromFile = std::erase_if(stored, sameLetter);
    const std::size_t forSession = std::erase_if(sessionMappings, sameLetter);
    if (fromFile == 0 && forSession == 0)
        return ERROR_NOT_CONNECTED;
    // The file is rewritten only when it held the letter; removing a session-only mapping needs no
    // write.
    if (fromFile != 0 && !WriteMappedDrives(stored))
        return ERROR_ACCESS_DENIED;
    LoadLocked();
    return ERROR_SUCCESS;
}

void ReloadDriveTable()
{
    std::unique_lock lock(tableLock);
    // Rebuilds unconditionally; unlike WithTable, it ignores loaded.
    LoadLocked();
}
