// The progress, cancel and pause checks of one copy, taken once per chunk.
#pragma once

#include "platform/base/win_types.h"

class CopyProgress {
public:
    CopyProgress(LPPROGRESS_ROUTINE routine, void* data, BOOL* cancel) : routine(routine), data(data), cancel(cancel) {}

    // Starts a file of `size` bytes and reports it before its first chunk.
    bool Start(ULONGLONG size);
    // Adds a finished chunk. Both return false, with ERROR_REQUEST_ABORTED set, when the
    // caller cancelled; both wait at the thread's pause gate first.
    bool Advance(ULONGLONG bytes);

private:
    bool Report(DWORD reason);

    LPPROGRESS_ROUTINE routine;
    void* data;
    BOOL* cancel;
    bool quiet = false;
    ULONGLONG total = 0;
    ULONGLONG done = 0;
};
