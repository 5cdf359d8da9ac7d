// Type-ahead in an item list: the first row, from a start row and wrapping to the top,
// whose name begins with the typed text (A-Z folded). Answered from the records, never
// from the views.
#pragma once

#include <functional>
#include <string_view>

#include "platform/base/win_types.h"

// `nameOf(row)` gives row `row`'s zero-terminated name, or null for a row without one.
// A start outside 0..count-1 begins at the top. -1 when no row matches.
int FindRowByPrefix(int count, int start, std::u16string_view prefix,
                    const std::function<const WCHAR*(int row)>& nameOf);
