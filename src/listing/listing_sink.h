// Where a listing worker hands its finished list.
//
// The worker calls the sink once, on its own thread, when the list is complete. A receiver
// that takes the list moves it out and owns it from then on; whatever is left in `list`
// when the call returns (a receiver that refused it, or one that no longer exists) the
// worker frees. Windows receive through a blocking window message, so their handler has
// run on the user-interface thread before the worker goes on and ends.
#pragma once

#include <functional>
#include <memory>

#include "model/file_list.h"

using ListingSink = std::function<void(std::unique_ptr<FileList>& list)>;
