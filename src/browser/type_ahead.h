// Type-ahead in a listing: the first row, from a start row and wrapping to the top,
// whose name begins with the typed text (A-Z folded).
#pragma once

#include <string_view>

#include "model/file_list.h"

// -1 when no row matches.
int FindItemByPrefix(const FileList& list, int start, std::u16string_view prefix);
