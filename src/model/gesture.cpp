/*
 * Sorts a drag by comparing each component with half the other.
 */
#include "model/gesture.h"

#include <cstdlib>

GestureAction ClassifyGesture(int dx, int dy)
{
    // With dx 10 and dy 4, 5 exceeds 4, so the drag is Forward.
    if (std::abs(dx / 2) > std::abs(dy))
        return dx > 0 ? GestureAction::Forward : GestureAction::Back;
    if (std::abs(dy / 2) > std::abs(dx))
        return dy > 0 ? GestureAction::Computer : GestureAction::Up;
    return GestureAction::None;
}
