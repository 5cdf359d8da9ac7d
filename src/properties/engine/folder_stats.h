// The running totals of one count, written by its worker and read by its dialog.
//
// The worker is the only writer of the counters and of `finished`; the dialog writes
// nothing but `cancelled`. Counters only grow and are read while they change, so relaxed
// order is enough for them. `finished` is stored with release after the worker's last
// write: a reader that sees it set (acquire) and then reads the counters reads their
// final values.
#pragma once

#include <atomic>

#include "platform/base/win_types.h"

struct FolderStats {
    std::atomic<ULONGLONG> bytes{0}; // sizes of the files counted
    std::atomic<int> files{0};       // entries that are not folders
    std::atomic<int> folders{0};
    std::atomic<int> hidden{0}; // entries of either kind whose name hides them
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
};
