// A sink that puts the finished list in the window's order on the worker's thread.
#pragma once

#include "listing/listing_sink.h"

// Hands the list to `sink` sorted by `column` (SortItems), so that a window showing a
// folder of millions of items does not spend seconds sorting it on the user-interface
// thread, where it could neither repaint nor take keys meanwhile.
ListingSink SortedFirst(ListingSink sink, bool ascending, int column);
