// Between Windows-form paths (UTF-16) and host paths (bytes).
//
// Host names are decoded as UTF-8; a byte that is not part of valid UTF-8 becomes a
// lone surrogate U+DC80..U+DCFF, and characters a Windows path cannot carry in a name
// (\ : * ? " < > | and the control characters) become U+F000 + the character. Both map
// back exactly, so every name on disk round-trips bytes -> UTF-16 -> bytes; a real
// U+F0xx in a host name that would read back as a mapped character is kept as escaped
// bytes for the same reason.
#pragma once

#include <string>
#include <string_view>

std::u16string DecodeHostName(std::string_view hostName);
std::string EncodeHostName(std::u16string_view name);

// A local Windows path (drive letter form or relative) to the host path through the
// drive table. Fails with ERROR_PATH_NOT_FOUND for an unknown drive, ERROR_INVALID_NAME
// for a name the Windows form forbids and ERROR_FILENAME_EXCED_RANGE for a name or path
// too long for the host; UNC paths are not local and fail with ERROR_BAD_NETPATH.
bool ToHostPath(std::u16string_view windowsPath, std::string& hostPath);
// A host path to its Windows form through the drive table; false when no drive holds it.
bool FromHostPath(std::string_view hostPath, std::u16string& windowsPath);

// Plain text (not names) between UTF-8 and UTF-16, replacing invalid input with U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
