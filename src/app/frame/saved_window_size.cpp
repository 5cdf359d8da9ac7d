#include "saved_window_size.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "state/app_state.h"

QSize ApplySavedWindowSize(QWidget* window)
{
    int width = SaneSavedLength(appState.windowWidth);
    int height = SaneSavedLength(appState.windowHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool tooWide = screen && width >= screen->geometry().width();
    if (tooWide) {
        width = screen->geometry().width();
        appState.windowWidth = width;
    }
    // Only a damaged settings file asks for a window taller than the screen; one millions
    // of pixels high cannot even be painted. The saved height is left as it was.
    if (screen)
        height = std::min(height, screen->geometry().height());
    window->resize(width, height);
    if (tooWide)
        window->move(0, 0);
    return QSize(width, height);
}

int SaneSavedLength(int saved)
{
    return std::clamp(saved, 0, QWIDGETSIZE_MAX);
}
