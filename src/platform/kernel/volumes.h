// Drives and volumes, served from the drive table (drive_table.h).
#pragma once

#include "platform/base/win_types.h"

DWORD GetLogicalDrives();
UINT GetDriveTypeW(LPCWSTR rootPath);
BOOL GetVolumeInformationW(LPCWSTR rootPath, LPWSTR volumeName, DWORD volumeNameSize, DWORD* serialNumber,
                           DWORD* maxComponentLength, DWORD* fileSystemFlags, LPWSTR fileSystemName,
                           DWORD fileSystemNameSize);
BOOL SetVolumeLabelW(LPCWSTR rootPath, LPCWSTR label);
BOOL GetDiskFreeSpaceExW(LPCWSTR path, ULARGE_INTEGER* freeBytesAvailable, ULARGE_INTEGER* totalBytes,
                         ULARGE_INTEGER* totalFreeBytes);
