// Drives and volumes, served from the drive table (drive_table.h).
#pragma once

#include "platform/base/win_types.h"

DWORD GetLogicalDrives();
UINT GetDriveTypeW(LPCWSTR rootPath);
BOOL GetVolumeInformationW(LPCWSTR rootPath, LPWSTR volumeName, DWORD volumeNameSize, DWORD* serialNumber,
                           DWORD* maxComponentLength, DWORD* fileSystemFlags, LPWSTR fileSystemName,
                           DWORD fileSystemNameSize);
BOOL SetVolumeLabelW(LPCWSTR rootPath, LPCWSTR label);
// Whether SetVolumeLabelW can work on the drive at all, so that relabelling is offered
// only there: not for a CD, a network drive, a drive that is a folder inside another file
// system, or a file system without a way to write its label here (tmpfs, or its tool not
// installed). A drive whose label the device service writes (Drive::serviceLabels) can,
// through the service rather than through SetVolumeLabelW.
bool CanSetVolumeLabel(LPCWSTR rootPath);
BOOL GetDiskFreeSpaceExW(LPCWSTR path, ULARGE_INTEGER* freeBytesAvailable, ULARGE_INTEGER* totalBytes,
                         ULARGE_INTEGER* totalFreeBytes);
