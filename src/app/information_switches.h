// "--help" and "--version": answered on standard output before the program needs a
// display or looks for a running copy of itself, so that they work from any shell.
#pragma once

#include <ostream>

// When an argument after the program path is "--help" or "--version", writes the usage
// or the version to `out` and returns true: the process then ends with status 0.
bool AnswerInformationSwitch(int argc, const char* const* argv, std::ostream& out);
