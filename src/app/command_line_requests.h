// What a command line asks of the program, read without opening anything: the
// process's own at start, or one that a later start handed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CommandLineRequest {
    enum Kind {
        Search, // open the "Search" dialog with `text`
        Place,  // open a browser window on `text`, as if typed into its address bar
    };
    Kind kind = Place;
    std::u16string text;
};

// Splits `commandLine` as the program's home system does and, after the program path,
// takes each argument in turn: "-s" or "/s" followed by any text is a search for that
// text; any other switch is ignored; anything else is a place, one written as the desktop
// writes places (a URL, a host path) as its drive or network path.
std::vector<CommandLineRequest> CommandLineRequests(std::u16string_view commandLine);

// The command line a hand-over carries: its UTF-16 units up to the first zero. The bytes
// need not be aligned; an odd last byte is no unit.
std::u16string CommandLineOfHandOver(std::string_view payload);
