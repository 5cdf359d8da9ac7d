// Names as an SMB server sends them: of the workgroups and servers it browses, of its
// shares and of the items in their folders. A server may send any bytes; a name is taken
// only when it stays one name in a path, so that no answer can point the program at
// another folder, share or server than the one it names.
#pragma once

#include <string_view>

// Not empty, not "." or "..", and without a '/', which a Windows-style path reads as a
// separator (a '\' is carried as its private-use stand-in, like any host name's).
bool IsOneNetName(std::string_view name);
