// Folders handed over as file URLs, as a desktop starts the program it has chosen to
// open a folder with.
#pragma once

#include <string>
#include <string_view>

// The Windows form of the local path that `argument` names when it is a file URL:
// "file://" in any case, no host or "localhost", then an absolute path of printable
// ASCII in which "%" and two hexadecimal digits stand for one byte of the host path.
// Anything else is no file URL and gives false: another machine's host, a query or
// fragment, a bad escape or an escaped zero byte, a character a desktop would have
// escaped, a path outside every drive. What the escapes spell is only ever a path.
bool PathOfFileUrl(std::u16string_view argument, std::u16string& path);
