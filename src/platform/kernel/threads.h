// Worker threads and the pause gate that stands in for SuspendThread/ResumeThread.
//
// Linux cannot stop a thread from outside. Every thread started here carries a gate;
// SuspendThread closes it and the thread waits at its next layer call or copy chunk,
// so a pause takes hold within one chunk even inside a large file.
#pragma once

#include <functional>

#include "platform/base/win_types.h"

// Starts `body` on a new detached thread at once. The returned handle stays valid
// until CloseHandle, even after the thread has ended.
HANDLE BeginThread(std::function<unsigned()> body);
// Returns the previous suspend count, or 0xFFFFFFFF for a bad handle.
DWORD SuspendThread(HANDLE thread);
DWORD ResumeThread(HANDLE thread);
// Blocks the calling thread while its gate is closed. Layer calls do this themselves;
// long loops outside the layer may call it too.
void WaitAtPauseGate();
