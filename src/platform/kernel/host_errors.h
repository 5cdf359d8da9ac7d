// Error helpers shared by the layer's implementation files.
#pragma once

#include <string>

#include "host_location.h"
#include "platform/base/win_types.h"

// Like ErrorFromErrno, but a missing item is ERROR_FILE_NOT_FOUND only when its folder
// exists; otherwise ERROR_PATH_NOT_FOUND, as Windows reports it.
DWORD ErrorFromErrnoForPath(int hostErrno, const HostLocation& item);

// Set the last error and return FALSE, so that failure paths read as one statement.
BOOL FailWithErrno(int hostErrno, const HostLocation& item);
BOOL Fail(DWORD code);
