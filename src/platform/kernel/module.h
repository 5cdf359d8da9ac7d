// The executable's own path in Windows form.
#pragma once

#include "platform/base/win_types.h"

// The executable's path through the drive table; a path outside every drive gives the
// bare file name. Returns the length copied (truncated to `size` - 1), 0 on failure.
DWORD GetModuleFileNameW(void* module, LPWSTR buffer, DWORD size);
