/*
 * Turns each file and chunk of a copy into a call of a CopyFileEx-style progress routine, plus a
 * pause wait and a cancel check. Start resets the counters and Advance adds to them; both report
 * through Report, which decides whether the copy goes on.
 */
#include "copy_progress.h"

#include "errors.h"
#include "threads.h"

namespace {

LARGE_INTEGER Large(ULONGLONG value)
{
    LARGE_INTEGER large;
    large.QuadPart = static_cast<LONGLONG>(value);
    return large;
}

} // namespace

bool CopyProgress::Start(ULONGLONG size)
{
    total = size;
    done = 0;
    return Report(CALLBACK_STREAM_SWITCH);
}

bool CopyProgress::Advance(ULONGLONG bytes)
{
    done += bytes;
    return Report(CALLBACK_CHUNK_FINISHED);
}

bool CopyProgress::Report(DWORD reason)
{
    // A paused worker stops here, between two chunks, even in the middle of a large file.
    WaitAtPauseGate();
    // The cancel flag is read before and again after the routine, so a flag set during the call
    // still stops the copy.
    bool go = !(cancel && *cancel);
    if (go && routine && !quiet) {
        const DWORD answer =
            routine(Large(total), Large(done), Large(total), Large(done), 1, reason, nullptr, nullptr, data);
        if (answer == PROGRESS_CANCEL || answer == PROGRESS_STOP)
            go = false;
        // Quiet stops later calls to the routine, but cancel checks continue.
        if (answer == PROGRESS_QUIET)
            quiet = true;
    }
    if (go && cancel && *cancel)
        go = false;
    if (!go)
        SetLastError(ERROR_REQUEST_ABORTED);
    return go;
}
