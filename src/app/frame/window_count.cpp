#include "window_count.h"

#include <QCoreApplication>

#include "app/app_state.h"

OpenWindowCount::OpenWindowCount() { ++appState.openWindowCount; }

OpenWindowCount::~OpenWindowCount()
{
    // Posted, so that the window finishes going away before the loop ends.
    if (--appState.openWindowCount == 0 && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
