// Running window code in tests: the process's one application object, event loops that
// end on a condition, and answering the modal dialog that opens next.
#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

namespace test_support {

// Made on first use and never destroyed: tearing Qt down among the other statics at exit
// is not safe. As in the program, closing the last window does not end the event loop.
QApplication& TestApp();

// Runs the event loop until `done` holds; false after `milliseconds`, which only keeps a
// broken test from hanging.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 30000);

// Runs the event loop for `milliseconds`, for what must not happen within that time.
void PumpFor(int milliseconds);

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

} // namespace test_support
