#include "after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

// A window is painted and its picture handed to the display while its exposure is being
// handled, so work posted from there runs once the window shows its contents.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QObject* watched, std::function<void()> work) : QObject(watched), work(std::move(work))
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && object->isWindowType() && static_cast<QWindow*>(object)->isExposed()) {
            parent()->removeEventFilter(this);
            QTimer::singleShot(0, parent(), std::move(work));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> work;
};

} // namespace

void AfterFirstPaint(QObject* watched, std::function<void()> work)
{
    new FirstPaintWatch(watched, std::move(work));
}
