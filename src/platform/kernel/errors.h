// The thread-local last error and its message texts.
#pragma once

#include "platform/base/win_types.h"

DWORD GetLastError();
void SetLastError(DWORD code);

// The code a host errno value maps to (see errno_map.cpp).
DWORD ErrorFromErrno(int hostErrno);

// Our own English text for a system error code, ending with "\r\n" as the system's
// texts do. Unknown codes, or a text longer than `size` - 1, give 0 and an empty buffer.
// Only FORMAT_MESSAGE_FROM_SYSTEM is supported; `source`, `languageId` and `arguments`
// are accepted for the caller's sake and ignored.
DWORD FormatMessageW(DWORD flags, const void* source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                     void* arguments);
