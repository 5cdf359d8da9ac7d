#include "platform/ui/help_topic.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kHelpTopicProperty = "helpTopic";

// Sees every key of the application before the window it is meant for.
class HelpKey final : public QObject {
public:
    HelpKey(std::function<void(QWidget*, int)> show, QObject* parent) : QObject(parent), show_(std::move(show)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return QObject::eventFilter(watched, event);
        // Taken at its first stop, the key goes nowhere else: the help opens once.
        if (QWidget* window = QApplication::activeWindow())
            show_(window, HelpTopicFor(window));
        return true;
    }

private:
    std::function<void(QWidget*, int)> show_;
};

} // namespace

void SetHelpTopic(QWidget* window, int topic)
{
    window->setProperty(kHelpTopicProperty, topic);
}

int HelpTopicFor(const QWidget* window)
{
    // A dialog's or a box's parent is the window that owns it.
    for (const QWidget* at = window; at; at = at->parentWidget())
        if (const QVariant topic = at->property(kHelpTopicProperty); topic.isValid())
            return topic.toInt();
    return kHelpContents;
}

void InstallHelpKey(std::function<void(QWidget* window, int topic)> show)
{
    qApp->installEventFilter(new HelpKey(std::move(show), qApp));
}
