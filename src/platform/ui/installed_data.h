// Where the program finds the files that come with it (its help file, its translations).
#pragma once

#include <string>
#include <string_view>

// The host path of the running executable, links resolved; empty when it cannot be read.
std::string ExecutableHostPath();

// The file or folder `name` that comes with the executable at `executablePath`: beside
// the executable when it is there (a build folder, or a program unpacked into one
// folder), otherwise in share/tarnwick of the prefix the executable is installed in
// ("/usr/bin/tarnwick" looks in "/usr/share/tarnwick"), where a distribution keeps
// data out of its bin folder. When neither exists, the path beside the executable.
std::string ProgramDataPathFor(std::string_view executablePath, std::string_view name);
