// Work that a window's first picture does not need, held back until that picture is on
// the screen, so that a new window shows as soon as it can.
#pragma once

#include <functional>

class QObject;

// Runs `work` once, soon after the first window that `watched` sees is painted: `watched`
// is one window's QWindow, or the application for whichever window comes first. Dropped
// if `watched` goes first.
void AfterFirstPaint(QObject* watched, std::function<void()> work);
