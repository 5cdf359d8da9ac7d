/*
 * Keeps the volume list the device service last reported behind a mutex, and merges such a list
 * into the drive table. MergeAttachedVolumes works in passes. It pairs table drives with reported
 * devices, appends removable volumes nobody mounted, then hands out letters and sorts by them.
 */
#include "attached_volumes.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "drive_table.h"

namespace {

std::mutex volumesLock;
std::vector<AttachedVolume> reported;

const AttachedVolume* VolumeOfDevice(const std::vector<AttachedVolume>& volumes, unsigned long long device)
{
    // A device number of 0 pairs with nothing, so drives or volumes without one are never matched.
    if (device == 0)
        return nullptr;
    const auto found = std::find_if(volumes.begin(), volumes.end(),
                                    [&](const AttachedVolume& volume) { return volume.deviceNumber == device; });
    return found == volumes.end() ? nullptr : &*found;
}

Drive UnmountedDrive(const AttachedVolume& volume)
{
    Drive drive;
    drive.hostRoot.clear();
    drive.mounted = false;
    // Optical file systems show as a CD drive; every other unmounted volume shows as removable.
    drive.type = volume.fileSystem == "iso9660" || volume.fileSystem == "udf" ? DRIVE_CDROM : DRIVE_REMOVABLE;
    drive.label = volume.label;
    // Widens byte by byte, which keeps ASCII names such as "vfat" unchanged.
    drive.fileSystem = std::u16string(volume.fileSystem.begin(), volume.fileSystem.end());
    drive.size = volume.size;
    drive.volumeKey = volume.key;
    drive.serviceLabels = volume.canLabel;
    drive.deviceNumber = volume.deviceNumber;
    return drive;
}

} // namespace

void SetAttachedVolumes(std::vector<AttachedVolume> volumes)
{
    {
        std::lock_guard lock(volumesLock);
        reported = std::move(volumes);
    }
    // The lock is released before the table is read again.
    ReloadDriveTable();
}

std::vector<AttachedVolume> AttachedVolumes()
{
    std::lock_guard lock(volumesLock);
    return reported;
}

void MergeAttachedVolumes(std::vector<Drive>& drives, const std::vector<AttachedVolume>& volumes,
                          VolumeLetters& letters)
{
    // Letters of devices no longer reported are dropped first, so those letters are free for other
    // drives.
    std::erase_if(letters, [&](const auto& entry) { return !VolumeOfDevice(volumes, entry.first); });
    std::array<bool, 26> taken{};
    taken[u'C' - u'A'] = true;
    for (const auto& [device, letter] : letters)
        taken[letter - u'A'] = true;

    // The first drive (C:) is copied as it is. Neither loop touches it, since both start at index
    // 1.
    std::vector<Drive> merged(drives.begin(), drives.begin() + std::min<std::size_t>(drives.size(), 1));
    for (std::size_t i = 1; i < drives.size(); ++i) {
        Drive drive = drives[i];
        if (const AttachedVolume* volume = VolumeOfDevice(volumes, drive.deviceNumber)) {
            drive.volumeKey = volume->key;
            drive.serviceLabels = volume->canLabel;
            drive.size = volume->size;
            drive.label = volume->label; // the service hears of a new label before the links do
            // Only a drive the table called fixed is promoted; a CD drive keeps its type.
            if (volume->removable && drive.type == DRIVE_FIXED)
                drive.type = DRIVE_REMOVABLE;
        }
        merged.push_back(std::move(drive));
    }
    // Only what the user plugged in is offered unmounted: mounting a system disk's other
    // partitions is an administrator's business.
    for (const AttachedVolume& volume : volumes) {
        const bool listed = std::any_of(merged.begin(), merged.end(),
                                        [&](const Drive& drive) { return drive.deviceNumber == volume.deviceNumber; });
        // The `listed` test keeps a device that already has a drive from getting a second one.
        if (volume.removable && !volume.mounted && !listed)
            merged.push_back(UnmountedDrive(volume));
    }

    std::vector<Drive> lettered(merged.begin(), merged.begin() + std::min<std::size_t>(merged.size(), 1));
    std::size_t next = u'D' - u'A';
    for (std::size_t i = 1; i < merged.size(); ++i) {
        Drive& drive = merged[i];
        const bool fromService = !drive.volumeKey.empty();
        // A remembered letter is reused only for drives with a service key. For example, with
        // letters {2049: 'E'}, a keyless drive followed by device 2049's drive ends with C and E
        // taken. The keyless drive gets D, device 2049 keeps E, and the sort gives C, D, E.
        if (const auto remembered = letters.find(drive.deviceNumber); fromService && remembered != letters.end()) {
            drive.letter = remembered->second;
        } else {
            while (next < taken.size() && taken[next])
                ++next;
            // Once D: to Z: are all taken, the drive is left out of the table rather than listed
            // without a letter.
            if (next == taken.size())
                continue; // no letter left
            taken[next] = true;
            drive.letter = static_cast<char16_t>(u'A' + next);
            // Only service drives are remembered, so drives from the mounts alone may change
            // letter between merges.
            if (fromService)
                letters[drive.deviceNumber] = drive.letter;
        }
        lettered.push_back(std::move(drive));
    }
    // Remembered letters can come out of order, so sorting restores the letter order the table is
    // given in.
    std::sort(lettered.begin(), lettered.end(), [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    drives = std::move(lettered);
}
