/*
 * Answers the Windows drive and volume queries from the drive table. A root is first reduced to a
 * drive letter, which FindDrive turns into a Drive record. UNC roots and mapped drives go to the
 * registered network backend instead, and mounted local drives are measured with statvfs on their
 * host root. A new label goes through FindLabelTarget and WriteVolumeLabel, and only then is it
 * recorded with NoteDriveLabel, so that GetVolumeInformationW reports it without rereading the
 * device.
 */
#include "volumes.h"

#include <algorithm>
#include <cerrno>

#include <sys/statvfs.h>

#include "drive_table.h"
#include "errors.h"
#include "files.h"
#include "host_errors.h"
#include "platform/net/net_seam.h"
#include "windows_path.h"

namespace {

// "C:\", "C:" or "C" names drive C; anything else is not a drive root.
bool DriveOfRoot(LPCWSTR rootPath, Drive& drive)
{
    // A null root means the drive of the current folder; a current folder that starts with a
    // backslash is a UNC folder and has no drive letter.
    if (rootPath == nullptr) {
        WCHAR current[MAX_PATH + 1];
        if (GetCurrentDirectoryW(MAX_PATH + 1, current) == 0 || current[0] == u'\\')
            return false;
        return FindDrive(current[0], drive);
    }
    const std::u16string_view root(rootPath);
    // Accepts one to three characters: "C" passes, while "C:\x" is too long and is not a root.
    if (root.empty() || root.size() > 3)
        return false;
    if (root.size() >= 2 && root[1] != u':')
        return false;
    // The third character may be either separator, so "C:/" names drive C like "C:\".
    if (root.size() == 3 && root[2] != u'\\' && root[2] != u'/')
        return false;
    return FindDrive(root[0], drive);
}

bool CopyOut(std::u16string_view text, LPWSTR buffer, DWORD size)
{
    if (buffer == nullptr)
        return true;
    // `size` counts the terminator, so "DATA" (4 characters) needs a size of 5; with a size of 4
    // nothing is written and the call fails.
    if (text.size() >= size)
        return false;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = u'\0';
    return true;
}

bool IsUncRoot(LPCWSTR rootPath)
{
    // Short-circuiting keeps a one-character string like "\" safe: its second read is the
    // terminator.
    return rootPath && (rootPath[0] == u'\\' || rootPath[0] == u'/') && (rootPath[1] == u'\\' || rootPath[1] == u'/');
}

} // namespace

DWORD GetLogicalDrives()
{
    // Bit 0 stands for A, so drives C and D give binary 1100, which is 12.
    DWORD mask = 0;
    for (const Drive& drive : ListDrives())
        mask |= 1u << (drive.letter - u'A');
    return mask;
}

UINT GetDriveTypeW(LPCWSTR rootPath)
{
    // Any UNC root counts as remote without asking the backend whether it exists.
    if (IsUncRoot(rootPath))
        return DRIVE_REMOTE;
    Drive drive;
    return DriveOfRoot(rootPath, drive) ? drive.type : DRIVE_NO_ROOT_DIR;
}

BOOL GetVolumeInformationW(LPCWSTR rootPath, LPWSTR volumeName, DWORD volumeNameSize, DWORD* serialNumber,
                           DWORD* maxComponentLength, DWORD* fileSystemFlags, LPWSTR fileSystemName,
                           DWORD fileSystemNameSize)
{
    std::u16string label, fileSystem;
    // Every volume reports these flags; FILE_READ_ONLY_VOLUME is added only for a mounted local
    // drive.
    DWORD flags = FILE_CASE_SENSITIVE_SEARCH | FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK;
    // The serial stays 0 for network drives and unmounted drives.
    DWORD serial = 0;
    if (IsUncRoot(rootPath)) {
        ResolvedPath root;
        // ResolvePath has already set the last error, so FALSE is returned directly.
        if (!ResolvePath(rootPath, root))
            return FALSE;
        if (const DWORD error = CurrentNetBackend()->GetVolumeInfo(root.windows.text, label, fileSystem);
            error != ERROR_SUCCESS)
            return Fail(error);
    } else {
        Drive drive;
        if (!DriveOfRoot(rootPath, drive))
            return Fail(ERROR_INVALID_NAME);
        if (!drive.networkRoot.empty()) {
            // A mapped drive keeps its own label; reaching the share tells it is there.
            if (const DWORD error = CurrentNetBackend()->GetVolumeInfo(drive.networkRoot + u'\\', label, fileSystem);
                error != ERROR_SUCCESS)
                return Fail(error);
        } else if (!drive.mounted) {
            fileSystem = drive.fileSystem; // as the device service reported it
        } else {
            struct statvfs volume {};
            if (::statvfs(drive.hostRoot.c_str(), &volume) != 0)
                return Fail(ERROR_NOT_READY);
            fileSystem = drive.fileSystem;
            // Folds the 64-bit id into 32 bits by XOR-ing its high half into its low half: an fsid
            // of 0x0000000100000002 gives 2 XOR 1, which is 3.
            serial = static_cast<DWORD>(volume.f_fsid ^ (static_cast<unsigned long long>(volume.f_fsid) >> 32));
            if (volume.f_flag & ST_RDONLY)
                flags |= FILE_READ_ONLY_VOLUME;
        }
        // This runs for every drive, a mapped one included, so the table's label replaces whatever
        // the backend returned; for a mapped drive the backend call only proves the share is
        // reachable and supplies the file system name.
        label = drive.label;
    }
    // Both buffers are checked before any other out-parameter is set. The volume name is copied
    // first, so a file system buffer that is too small can leave the volume name already written.
    if (!CopyOut(label, volumeName, volumeNameSize) || !CopyOut(fileSystem, fileSystemName, fileSystemNameSize))
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    if (serialNumber)
        *serialNumber = serial;
    if (maxComponentLength)
        *maxComponentLength = 255;
    if (fileSystemFlags)
        *fileSystemFlags = flags;
    return TRUE;
}

bool CanSetVolumeLabel(LPCWSTR rootPath)
{
    Drive drive;
    LabelTarget target;
    if (IsUncRoot(rootPath) || !DriveOfRoot(rootPath, drive) || drive.type == DRIVE_CDROM || drive.type == DRIVE_REMOTE)
        return false;
    // A drive whose label the device service writes qualifies without a label target being looked
    // up.
    return drive.serviceLabels || (FindLabelTarget(drive.letter, target) && CanWriteVolumeLabel(target));
}

BOOL SetVolumeLabelW(LPCWSTR rootPath, LPCWSTR label)
{
    if (IsUncRoot(rootPath))
        return Fail(ERROR_ACCESS_DENIED);
    Drive drive;
    if (!DriveOfRoot(rootPath, drive))
        return Fail(ERROR_INVALID_NAME);
    if (drive.type == DRIVE_CDROM || drive.type == DRIVE_REMOTE)
        return Fail(ERROR_ACCESS_DENIED);
    LabelTarget target;
    if (!FindLabelTarget(drive.letter, target))
        return Fail(ERROR_NOT_SUPPORTED);
    // A null label becomes an empty one, which removes the label.
    const std::u16string_view text = label ? std::u16string_view(label) : std::u16string_view();
    if (const DWORD error = WriteVolumeLabel(target, text); error != ERROR_SUCCESS)
        return Fail(error);
    NoteDriveLabel(drive.letter, text);
    return TRUE;
}

BOOL GetDiskFreeSpaceExW(LPCWSTR path, ULARGE_INTEGER* freeBytesAvailable, ULARGE_INTEGER* totalBytes,
                         ULARGE_INTEGER* totalFreeBytes)
{
    ULONGLONG freeToCaller = 0, total = 0, totalFree = 0;
    ResolvedPath place;
    if (!ResolvePath(path ? path : u".", place))
        return FALSE;
    // Mapped drives land here too, because ResolvePath rewrites their paths as paths on the share.
    if (place.unc()) {
        if (const DWORD error = CurrentNetBackend()->GetDiskSpace(place.windows.text, freeToCaller, total, totalFree);
            error != ERROR_SUCCESS)
            return Fail(error);
    } else {
        struct statvfs volume {};
        if (::statvfs(place.host.c_str(), &volume) != 0)
            return FailWithErrno(errno, place.host);
        // f_blocks is counted in units of f_frsize; when that is 0, f_bsize is used instead. For
        // example, 1000 blocks of 4096 bytes give a total of 4,096,000.
        const ULONGLONG unit = volume.f_frsize ? volume.f_frsize : volume.f_bsize;
        // f_bavail excludes the blocks reserved for privileged users, which f_bfree counts, so the
        // caller's free space can be lower than the total free space.
        freeToCaller = volume.f_bavail * unit;
        total = volume.f_blocks * unit;
        totalFree = volume.f_bfree * unit;
    }
    if (freeBytesAvailable)
        freeBytesAvailable->QuadPart = freeToCaller;
    if (totalBytes)
        totalBytes->QuadPart = total;
    if (totalFreeBytes)
        totalFreeBytes->QuadPart = totalFree;
    return TRUE;
}
