// The middle-button gesture: a drag that is clearly horizontal or clearly vertical.
#pragma once

enum class GestureAction { None, Back, Forward, Up, Computer };

// dx and dy are the end point minus the start point, y growing downwards. A move is
// horizontal when half its width (truncated) exceeds its height, vertical when half its
// height exceeds its width; anything in between, an exact diagonal for one, does nothing.
GestureAction ClassifyGesture(int dx, int dy);
