// Running window code in tests: one application object, event loops that end on a
// condition, and answering the modal dialog that opens next.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <functional>

// Never destroyed: tearing Qt down among the other statics at exit is not safe.
inline QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "tarnwick_fileops_test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Runs the event loop until `condition` holds; the limit only keeps a broken test from
// hanging.
inline bool ProcessUntil(const std::function<bool()>& condition, int limitMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < limitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

inline void ProcessFor(int ms)
{
    ProcessUntil([] { return false; }, ms);
}

// Acts once on the modal widget of type W as soon as it is open and `ready` holds.
template <class W>
void WhenModal(
    std::function<void(W*)> act, std::function<bool()> ready = [] { return true; })
{
    auto* timer = new QTimer(&TestApp());
    QObject::connect(timer, &QTimer::timeout, [timer, act, ready] {
        if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget()); modal && ready()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start(10);
}
