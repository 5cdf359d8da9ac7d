// The drive dialog's bar of the used share, and the colour it turns as free space runs
// short.
#pragma once

#include "platform/base/win_types.h"

// The share of the volume the caller may still use, in percent; not a finite number for
// a volume that reports no size at all.
float FreePercent(ULONGLONG freeToCaller, ULONGLONG total);

enum class UsedSpaceState {
    Normal,  // 40 % free and more
    Warning, // under 40 % free: yellow
    Error,   // under 10 % free: red
};

struct UsedSpaceBar {
    int position; // 0..100, the used share truncated toward zero; 0 for a volume of no size
    UsedSpaceState state;
};

UsedSpaceBar UsedSpaceBarFor(float freePercent);
