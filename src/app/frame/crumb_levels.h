// What the address bar shows for a place, and where each of its buttons leads.
#pragma once

#include <string>
#include <vector>

#include "model/location.h"

struct CrumbLevels {
    // "Network" for the Network place and for every path that begins with a backslash,
    // "Computer" otherwise.
    std::u16string rootLabel;
    // The path's parts between backslashes (the two leading ones of a network path
    // dropped, empty parts skipped).
    std::vector<std::u16string> levels;
};

CrumbLevels CrumbLevelsOf(LocationKind kind, const std::u16string& path);

// The place of button `index`: 0 the root label, i the place ending with level i.
// Under "Network" level 1 is a server, deeper levels are folders of a share; under
// "Computer" every level is a folder (C: and dir give C:\dir\).
Location CrumbPlace(const CrumbLevels& crumbs, int index);
