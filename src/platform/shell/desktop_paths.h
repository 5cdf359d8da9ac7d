// Places written the way the desktop and a shell write them, turned into the program's
// own drive and network paths. Everything that takes a place from outside (the command
// line, the address edit, bookmarks, dropped or pasted URI lists) reads it here, so the
// forms are read alike wherever they come in.
#pragma once

#include <string>
#include <string_view>

// The network path of "smb://server/share/dir" ("smb" in any case): \\server\share\dir,
// or \\server for "smb://server". A user name before "@" is dropped (the server asks for
// credentials itself); "%" and two hexadecimal digits stand for one byte of UTF-8, and
// what the escapes spell is only ever part of a name, never a separator (an escaped
// slash or zero byte is refused). False for
// anything else: no server, a port, a query or fragment, a bad escape.
bool PathOfSmbUrl(std::u16string_view text, std::u16string& path);

// The drive path of a host path: absolute, or relative to `workingFolder` (an absolute
// host path) when that is not empty. "." and ".." are folded as a shell folds them in
// its working folder, without asking the disk. False when no drive of the drive table
// holds the result, or for a relative path without a working folder.
bool DrivePathOfHostPath(std::string_view hostPath, std::string_view workingFolder, std::u16string& path);

// The drive or network path of a place as the desktop writes it: a file:// or smb://
// URL, "~" or "~/dir" (the user's home folder), an absolute host path, and a relative
// host path against `workingFolder` when one is given. False when `text` is none of
// these (a drive path, a network path, a URL of another scheme) or names nothing that
// the drive table reaches.
bool DrivePathOfDesktopPlace(std::u16string_view text, std::string_view workingFolder, std::u16string& path);

// The path a person means by `text` typed into a field that takes a place: a place
// written the desktop's way as above, or else a drive or network path in which names are
// typed with their real characters (shown_names.h).
std::u16string DrivePathOfTypedPlace(std::u16string_view text);
