#include "window_count.h"

#include <QCoreApplication>

int openWindowCount = 0;

OpenWindowCount::OpenWindowCount()
{
    ++openWindowCount;
}

OpenWindowCount::~OpenWindowCount()
{
    // Posted, so that the window finishes going away before the loop ends.
    if (--openWindowCount == 0 && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}
