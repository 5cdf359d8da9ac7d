/*
 * Finds the drive-table entry behind a Computer row. A drive counts as service-managed only when
 * its entry carries a volume key.
 */
#include "service_drive.h"

#include "model/drive_name.h"
#include "platform/kernel/drive_table.h"

bool ServiceDriveOfRow(const FileDetail& item, Drive& drive)
{
    const std::u16string root = DriveRootPath(item.driveLetter);
    // A row without a drive gives an empty root and fails before the lookup.
    return !root.empty() && FindDrive(root[0], drive) && !drive.volumeKey.empty();
}

bool CanEjectDrive(const FileDetail& item)
{
    Drive drive;
    return ServiceDriveOfRow(item, drive) && (drive.type == DRIVE_REMOVABLE || drive.type == DRIVE_CDROM);
}
