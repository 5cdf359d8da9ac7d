/*
 * Answers the two information switches from the raw arguments alone, writing the fixed usage text
 * or the version line to the given stream, so the caller can end the process before any other
 * start-up work.
 */
#include "app/information_switches.h"

#include <string_view>

namespace {

constexpr std::string_view kUsage =
    "Usage: tarnwick [PLACE | -sTEXT]...\n"
    "Opens a browser window on each PLACE and the Search dialog for each -sTEXT.\n"
    "\n"
    "PLACE is a folder or a file (its folder opens with it selected), written as a path\n"
    "(/srv/data, ../notes, ., ~/Documents), a file:// or smb://server/share URL, a\n"
    "drive path (C:\\data), a network path (\\\\server\\share), Computer or Network.\n"
    "-sTEXT searches for TEXT, which may be empty; /sTEXT does too when no file of that\n"
    "name exists.\n"
    "\n"
    "When Tarnwick is already running, the places open in it.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

} // namespace

bool AnswerInformationSwitch(int argc, const char* const* argv, std::ostream& out)
{
    // Index 0 is the program path and is skipped; the first match wins, so "x --version --help"
    // prints only the version.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            out << kUsage;
            return true;
        }
        if (argument == "--version") {
            // TARNWICK_VERSION is joined to its neighbours as adjacent string literals, so it must
            // expand to a string literal.
            out << "Tarnwick " TARNWICK_VERSION "\n";
            return true;
        }
    }
    return false;
}
