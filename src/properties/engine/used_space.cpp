#include "properties/engine/used_space.h"

float FreePercent(ULONGLONG freeToCaller, ULONGLONG total)
{
    if (total == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(freeToCaller) * 100.0 / static_cast<double>(total));
}

UsedSpaceBar UsedSpaceBarFor(float freePercent)
{
    const int position = static_cast<int>(100.0f - freePercent);
    if (freePercent < 10.0f)
        return {position, UsedSpaceState::Error};
    if (freePercent < 40.0f)
        return {position, UsedSpaceState::Warning};
    return {position, UsedSpaceState::Normal};
}
