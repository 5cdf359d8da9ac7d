// The place that text typed into the address edit (or given on the command line) names.
#pragma once

#include <string>

#include "model/location.h"

// "Computer" and "Network" in any mix of the letters A-Z's cases name those places.
// A place written the desktop's way (an absolute host path, "~/dir", a file:// or smb://
// URL) is read as desktop_paths.h reads it. Anything else is a path in which names are
// typed with their real characters (shown_names.h), otherwise taken as typed (not
// trimmed, not checked: a mistyped path is reported when its listing fails). A backslash
// is appended when the path does not end with one: \\name\ is a server, every other path
// a folder (\\name\share\ included).
Location TypedPlace(const std::u16string& text);
