// Resolution of Windows-form paths: absolute form, current folder, drive table, UNC.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/win_types.h"

// A path made absolute against the current folder, with "." and ".." folded and single
// backslashes. The root keeps its trailing backslash ("C:\", "\\server\share\").
struct WindowsPath {
    std::u16string text;
    std::size_t rootLength = 0;
    bool unc = false;

    bool IsRoot() const { return text.size() == rootLength; }
    std::u16string_view Name() const; // the last component; empty for a root
};

// Characters that no name in a Windows path may hold (the separators aside).
bool IsForbiddenInName(char16_t c);

// Sets the last error and returns false for an empty or malformed path.
bool ResolveWindowsPath(std::u16string_view path, WindowsPath& resolved);

// A local path together with its host form; UNC paths stop after resolution, for the seam.
struct ResolvedPath {
    WindowsPath windows;
    std::string host;
    bool unc() const { return windows.unc; }
};

// Resolves `path` and, when it is local, maps it through the drive table, refusing names
// that a Windows path cannot hold (ERROR_INVALID_NAME) and names or paths too long for
// the host (ERROR_FILENAME_EXCED_RANGE). Sets the last error and returns false on failure.
bool ResolvePath(LPCWSTR path, ResolvedPath& resolved);
bool ResolvePath(std::u16string_view path, ResolvedPath& resolved);
