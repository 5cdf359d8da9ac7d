// The size a new top-level window starts at.
#pragma once

#include <QSize>

class QWidget;

// Sizes `window` from the saved windowWidth and windowHeight. A width that does not fit
// the primary screen is cut to the screen's width, and saved so; the window then starts
// at the screen's corner. Only the width is clamped. Returns the size given.
QSize ApplySavedWindowSize(QWidget* window);
