// The command line of this start, read where it was typed.
#pragma once

#include <string>
#include <string_view>

// `commandLine` with every place written the way the desktop or a shell writes it
// replaced by the drive or network path it names in `workingFolder` (this process's own
// working folder, an absolute host path): absolute and relative host paths, ".", "~",
// "~/dir", file:// and smb:// URLs. This runs in the starting process, before the line
// may go to a running program whose working folder is another. Switches stay as they
// are: an argument starting with "-" is always one, and one starting with "/" is one only
// when no file or folder of that name exists. The words "Computer" and "Network", drive
// paths and network paths stay too, as does a place that no drive of the table holds.
std::u16string ResolveStartCommandLine(std::u16string_view commandLine, std::string_view workingFolder);

// This process's working folder as a host path; empty when it has none (it was removed).
std::string WorkingFolder();
