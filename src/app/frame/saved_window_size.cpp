/*
 * Sizes new windows from saved lengths, each clamped into what a widget accepts, and narrows a
 * window at least as wide as the primary screen.
 */
#include "saved_window_size.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/app_state.h"

QSize ApplySavedWindowSize(QWidget* window)
{
    int width = SaneSavedLength(appState.windowWidth);
    const int height = SaneSavedLength(appState.windowHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen nothing is narrowed; a width equal to the screen's is also moved to
    // the corner.
    const bool tooWide = screen && width >= screen->geometry().width();
    if (tooWide) {
        width = screen->geometry().width();
        appState.windowWidth = width;
    }
    window->resize(width, height);
    if (tooWide)
        window->move(0, 0);
    return QSize(width, height);
}

int SaneSavedLength(int saved)
{
    return std::clamp(saved, 0, QWIDGETSIZE_MAX);
}
