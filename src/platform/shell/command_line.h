// The process's command line as one string, and splitting such a string into arguments.
//
// The program hands its whole command line to a running instance as one string and
// splits it there, so joining and splitting follow the same rules exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/win_types.h"

// Splits a command line the way programs on the program's home system always have:
// - The program path ends at the first space or tab, or, when it starts with a quote,
//   at the next quote; backslashes in it are plain characters. A line that starts with
//   white space has an empty program path.
// - After it, spaces and tabs outside quotes separate arguments, and a quote toggles
//   quoting. 2n backslashes before a quote give n backslashes and the quote toggles;
//   2n+1 give n backslashes and a literal quote. Other backslashes are plain.
// - Inside quotes, two quotes in a row give one literal quote and end the quoting.
// An empty line gives the executable's own path.
std::vector<std::u16string> CommandLineToArgvW(std::u16string_view commandLine);

// Records the arguments `main` received; call it before anything reads the command line.
// Without this call the arguments are read from /proc/self/cmdline when first needed.
void SetProcessArguments(int argc, const char* const* argv);

// The process's command line: the program path in quotes, then each argument, quoted
// only when it must be, so that CommandLineToArgvW gives the arguments back exactly.
// Arguments are decoded as host names: UTF-8, with each byte that is not part of valid
// UTF-8 kept as the lone surrogate U+DC80 + byte. The text lives as long as the process.
LPCWSTR GetCommandLineW();

// One argument in the form CommandLineToArgvW reads back as that argument (not the
// program path, which has its own rule).
std::u16string QuoteArgument(std::u16string_view argument);
