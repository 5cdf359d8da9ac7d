// How long the user-interface thread is out of reach while a file browser in details view
// (or icons) lists one large folder, sorts it and shows it: a 10 ms timer that also asks the list for
// a repaint, and a key posted to the list from another thread every 10 ms, as a user's
// keys arrive from outside, whose wait in the queue is its round trip. Prints the longest gap between ticks, their 99th percentile, the same for
// the keys, and the longest stall against the 100 ms a user does not notice as a freeze.
//
//   responsiveness_bench FOLDER [icons]   FOLDER is browsed as drive C:, whose root it becomes
#include <QAbstractItemView>
#include <QApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "browser/file_browser.h"
#include "listing/type_cache.h"
#include "platform/shell/shell_info.h"

#include "bench_support.h"

namespace {

using bench::Clock;
using bench::SecondsSince;

constexpr int kTickMs = 10;
// A key no command, list or type-ahead takes, so that the probe changes nothing on show.
constexpr auto kProbeKey = Qt::Key_F35;
// How long the probe goes on once the rows are on show: the views lay out and paint them
// after the listing has been handed over.
constexpr double kAfterShownSeconds = 1.0;
constexpr double kGoalMs = 100.0;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The probe: ticks every kTickMs and asks for a repaint of the list at each; a thread of
// its own posts one key to the list every kTickMs once the last one has arrived.
class Probe : public QObject {
public:
    explicit Probe(QWidget* list) : list_(list)
    {
        list_->installEventFilter(this);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.setTimerType(Qt::PreciseTimer);
    }
    ~Probe() override { Stop(); }

    void Start()
    {
        // Made here, as a key event made on another thread would make it there.
        QInputDevice::primaryKeyboard();
        lastTick_ = Clock::now();
        timer_.start(kTickMs);
        typist_ = std::thread([this] { Type(); });
    }
    void Stop()
    {
        timer_.stop();
        stop_.store(true);
        if (typist_.joinable())
            typist_.join();
    }

    std::vector<double> tickGaps;
    std::vector<double> keyWaits;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == list_ && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == kProbeKey) {
            keyWaits.push_back(Milliseconds(Clock::now() - keyPosted_.load()));
            keyPending_.store(false);
            return true;
        }
        return false;
    }

private:
    void Tick()
    {
        const auto now = Clock::now();
        tickGaps.push_back(Milliseconds(now - lastTick_));
        lastTick_ = now;
        list_->update();
    }

    void Type()
    {
        while (!stop_.load()) {
            if (!keyPending_.load()) {
                keyPending_.store(true);
                keyPosted_.store(Clock::now());
                QCoreApplication::postEvent(list_, new QKeyEvent(QEvent::KeyPress, kProbeKey, Qt::NoModifier));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kTickMs));
        }
    }

    QWidget* list_;
    QTimer timer_;
    Clock::time_point lastTick_;
    std::atomic<Clock::time_point> keyPosted_;
    std::atomic<bool> keyPending_{false};
    std::atomic<bool> stop_{false};
    std::thread typist_;
};

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

double Longest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void RunEventsFor(double seconds)
{
    const auto start = Clock::now();
    while (SecondsSince(start) < seconds)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

} // namespace

int main(int argc, char** argv)
{
    const bool icons = argc == 3 && std::string(argv[2]) == "icons";
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: responsiveness_bench FOLDER [icons]\n");
        return 2;
    }
    ::setenv("TARNWICK_DRIVES", (std::string("C=") + argv[1]).c_str(), 1);
    QApplication app(argc, argv);
    SharedTypeCache().SetSource({SHGetFileInfoW, SHGetIconOverlayIndexW});
    SharedTypeCache().Seed();

    CFileBrowser browser;
    browser.SetViewMode(icons ? ViewMode::Icons : ViewMode::Details);
    browser.resize(1024, 768);
    browser.show();
    browser.Navigate({}, LocationKind::Computer, false);
    while (browser.loading)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    RunEventsFor(0.2);

    Probe probe(browser.ListWidget());
    probe.Start();
    const auto start = Clock::now();
    browser.Navigate(u"C:\\", LocationKind::Folder, false);
    while (browser.loading)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double listed = SecondsSince(start);
    RunEventsFor(kAfterShownSeconds);
    probe.Stop();
    if (!browser.fileList || browser.fileList->error != 0) {
        std::fprintf(stderr, "responsiveness_bench: cannot list %s\n", argv[1]);
        return 1;
    }

    const double longest = std::max(Longest(probe.tickGaps), Longest(probe.keyWaits));
    std::printf("responsiveness while browsing %d entries in %s view: shown after %.2fs; ticks=%zu every %d ms, "
                "gap longest=%.0f ms p99=%.0f ms; keys=%zu, wait longest=%.0f ms p99=%.0f ms\n",
                browser.fileList->GetSize(), icons ? "icons" : "details", listed, probe.tickGaps.size(), kTickMs,
                Longest(probe.tickGaps), Percentile(probe.tickGaps, 0.99), probe.keyWaits.size(),
                Longest(probe.keyWaits), Percentile(probe.keyWaits, 0.99));
    std::printf("longest stall, %d entries: ours=%.0f ms goal=%.0f ms ratio=%.2f\n", browser.fileList->GetSize(),
                longest, kGoalMs, longest / kGoalMs);
    return 0;
}
