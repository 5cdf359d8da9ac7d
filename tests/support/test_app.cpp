/*
 * Creates the tests' single QApplication on first use, and runs its event loop in short slices
 * until a condition holds or time runs out.
 */
#include "test_app.h"

#include <QElapsedTimer>
#include <QThread>

namespace test_support {

QApplication& TestApp()
{
    // argc and argv are static because QApplication keeps using them for its whole life.
    static int argc = 1;
    static char name[] = "tarnwick_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* const app = [] {
        auto* made = new QApplication(argc, argv);
        made->setQuitOnLastWindowClosed(false);
        return made;
    }();
    return *app;
}

bool PumpUntil(const std::function<bool()>& done, int milliseconds)
{
    TestApp();
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        // Each pass handles events for at most 10 ms, and the 1 ms sleep keeps an idle wait from
        // spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void PumpFor(int milliseconds)
{
    PumpUntil([] { return false; }, milliseconds);
}

} // namespace test_support
