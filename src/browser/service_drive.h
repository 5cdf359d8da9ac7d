// Computer rows whose drive the system's device service manages (attached_volumes.h).
#pragma once

#include "model/file_list.h"
#include "platform/kernel/drive.h"

// The drive a Computer row names, when the device service manages it.
bool ServiceDriveOfRow(const FileDetail& item, Drive& drive);

// Whether "Eject" applies to the row: a removable drive or disc the service manages.
bool CanEjectDrive(const FileDetail& item);
