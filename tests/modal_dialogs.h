// Answering the modal dialogs and message boxes that a window test makes appear: the
// test sets the answer up first, then starts what opens the dialog and blocks in it.
#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

namespace test_support {

// Runs `use` on the next modal widget of class `Widget` once it is up.
template <class Widget>
void WhenModalUp(std::function<void(Widget*)> use)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, use] {
        if (auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            use(widget);
        }
    });
    timer->start();
}

} // namespace test_support
