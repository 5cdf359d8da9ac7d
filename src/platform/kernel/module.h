// The executable's own path in Windows form, and the user's own folder for the program's
// files when the executable's folder is not theirs to write.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/win_types.h"

// The executable's path through the drive table; a path outside every drive gives the
// bare file name. Returns the length copied (truncated to `size` - 1), 0 on failure.
DWORD GetModuleFileNameW(void* module, LPWSTR buffer, DWORD size);

// Whether this user may create files in `folder`, a Windows-form folder path; an empty
// one is the current folder.
bool FolderIsWritable(std::u16string_view folder);

// Whether `folder`, a Windows-form folder path, lies in one of the hierarchies the system
// keeps for installed programs (/usr, /opt, /bin, /sbin, links resolved). They hold
// static files that only the package manager changes, never data written at run time,
// not even root's: files left there would outlive the package that put the program there.
bool IsSystemProgramFolder(std::u16string_view folder);

// $XDG_CONFIG_HOME/tarnwick/ ($HOME/.config when the variable is unset or not absolute),
// created private to the user when missing, in Windows form with its trailing backslash.
// False when it cannot be made or no drive holds it.
bool UserConfigFolder(std::u16string& folder);
// The same folder as a host path, without a trailing slash.
bool UserConfigHostFolder(std::string& folder);
