#include "properties/engine/used_space.h"

#include <algorithm>
#include <cmath>

float FreePercent(ULONGLONG freeToCaller, ULONGLONG total)
{
    return static_cast<float>(static_cast<double>(freeToCaller) * 100.0 / static_cast<double>(total));
}

UsedSpaceBar UsedSpaceBarFor(float freePercent)
{
    // No share at all (a volume of 0 bytes): nothing is used, and nothing is running short.
    if (!std::isfinite(freePercent))
        return {0, UsedSpaceState::Normal};
    const int position = static_cast<int>(std::clamp(100.0f - freePercent, 0.0f, 100.0f));
    if (freePercent < 10.0f)
        return {position, UsedSpaceState::Error};
    if (freePercent < 40.0f)
        return {position, UsedSpaceState::Warning};
    return {position, UsedSpaceState::Normal};
}
