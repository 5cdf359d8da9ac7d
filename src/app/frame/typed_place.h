// The place that text typed into the address edit (or given on the command line) names.
#pragma once

#include <string>

#include "model/location.h"

// "Computer" and "Network" in any mix of the letters A-Z's cases name those places.
// Anything else is a path, taken as typed (not trimmed, not checked: a mistyped path is
// reported when its listing fails) with a backslash appended when it does not end with
// one: \\name\ is a server, every other path a folder (\\name\share\ included).
Location TypedPlace(const std::u16string& text);
