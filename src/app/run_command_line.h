// Running a command line: the process's own at start, or one a later start handed over.
#pragma once

#include <string_view>

// Splits `commandLine` as the program's home system does and, after the program path,
// takes each argument in turn: "-s" or "/s" followed by any text opens the "Search" dialog
// with that text; any other switch is ignored; anything else is a place, opened in a new
// browser window as if typed into its address bar, a local file URL as its path. True
// when a window or dialog opened.
bool RunCommandLine(std::u16string_view commandLine);
