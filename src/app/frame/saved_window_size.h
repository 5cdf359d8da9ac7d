// The size a new top-level window and its panes start at.
#pragma once

#include <QSize>

class QWidget;

// Sizes `window` from the saved windowWidth and windowHeight. A width that does not fit
// the primary screen is cut to the screen's width, and saved so; the window then starts
// at the screen's corner. Only the width is clamped. Returns the size given.
QSize ApplySavedWindowSize(QWidget* window);

// A length read from the settings file, as a window can take it. The file may have been
// edited by hand or damaged, so any int can arrive, negative or near the limits of int;
// clamped, lengths can be added and subtracted without overflow.
int SaneSavedLength(int saved);
