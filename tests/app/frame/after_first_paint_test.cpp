// Work held back until a window's first picture is on the screen.
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include <memory>
#include <ostream>

#include "app/frame/after_first_paint.h"
#include "support/test_app.h"

namespace {

using test_support::PumpFor;
using test_support::PumpUntil;
using test_support::TestApp;

// A window that counts what it has drawn.
class PaintCounter : public QWidget {
public:
    PaintCounter() { resize(200, 100); }
    int paints = 0;

protected:
    // Only counts; the tests need to know whether and when a paint happened, not what was drawn.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Sets whether the work is registered on the whole application or on the one window.
struct Watch {
    const char* name;
    bool wholeApplication;
};

// Lets gtest name each instance by its watch in failure output.
void PrintTo(const Watch& watch, std::ostream* out)
{
    *out << watch.name;
}

class AfterFirstPaintTest : public ::testing::TestWithParam<Watch> {};

TEST_P(AfterFirstPaintTest, RunsOnceAfterTheFirstPaintAndNotBefore)
{
    TestApp();
    auto window = std::make_unique<PaintCounter>();
    int runs = 0;
    int paintsWhenRun = -1;
    const auto work = [&] {
        ++runs;
        paintsWhenRun = window->paints;
    };
    // Application-wide work is registered before the show, so it also waits for the first paint of
    // a window that does not exist yet.
    if (GetParam().wholeApplication)
        AfterFirstPaint(&TestApp(), work);
    window->show();
    // Per-window work is registered after show(), because windowHandle() gives a native window
    // only once the widget has been shown.
    if (!GetParam().wholeApplication)
        AfterFirstPaint(window->windowHandle(), work);
    EXPECT_EQ(runs, 0) << "nothing may run before the window has been drawn";

    // paintsWhenRun shows that at least one paint came before the work, not just that the pump
    // finished.
    ASSERT_TRUE(PumpUntil([&] { return runs > 0; }));
    EXPECT_GT(paintsWhenRun, 0);

    // Later pictures, of this window or another, start nothing again.
    window->hide();
    window->show();
    PaintCounter other;
    other.show();
    PumpUntil([&] { return other.paints > 0 && window->paints > paintsWhenRun; });
    // An extra pump gives a wrongly queued second run the time to happen before the count is
    // checked.
    PumpFor(50);
    EXPECT_EQ(runs, 1);
}

INSTANTIATE_TEST_SUITE_P(Watches, AfterFirstPaintTest,
                         ::testing::Values(Watch{"OneWindow", false}, Watch{"WholeApplication", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AfterFirstPaint, IsDroppedWithAWindowClosedBeforeItWasDrawn)
{
    TestApp();
    auto window = std::make_unique<PaintCounter>();
    window->show();
    bool ran = false;
    AfterFirstPaint(window->windowHandle(), [&] { ran = true; });
    // The window is destroyed before any event is pumped, so it is never painted and the work must
    // never run.
    window.reset();
    PumpFor(100);
    EXPECT_FALSE(ran);
}

} // namespace
