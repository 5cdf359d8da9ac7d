#include "window_messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

// A worker's SendMessageW becomes a SendEvent posted to the Dispatcher, a long-lived
// object on the user-interface thread, and the worker waits on the event's reply.
// The reply is given exactly once: by the handler's answer, later through a
// DeferredReply that the handler took, or with 0 when the event or the DeferredReply
// is destroyed without answering (the dispatcher is deleted when the application
// object goes, and Qt deletes its pending events with it). So a worker is never left
// waiting on a window, or an application, that will not answer.

struct SentMessageReply {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    LRESULT result = 0;

    void Give(LRESULT value)
    {
        {
            std::lock_guard lock(mutex);
            if (done)
                return;
            result = value;
            done = true;
        }
        answered.notify_one();
    }

    LRESULT Wait()
    {
        std::unique_lock lock(mutex);
        answered.wait(lock, [this] { return done; });
        return result;
    }
};

namespace {

const QEvent::Type kWindowMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// One message on its way to the user-interface thread. A sent message carries a reply,
// a posted one does not.
class MessageEvent : public QEvent {
public:
    MessageEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::shared_ptr<SentMessageReply> reply)
        : QEvent(kWindowMessageEvent),
          window(window),
          message(message),
          wParam(wParam),
          lParam(lParam),
          reply(std::move(reply))
    {
    }
    ~MessageEvent() override
    {
        if (reply)
            reply->Give(0);
    }

    const HWND window;
    const UINT message;
    const WPARAM wParam;
    const LPARAM lParam;
    // Moved out when the handler defers its answer.
    std::shared_ptr<SentMessageReply> reply;
    // Qt's queue orders the post before the delivery, but through locks of its own that
    // the C++ memory model (and so ThreadSanitizer) cannot see. Released when posted and
    // acquired when delivered, this states the hand-over in C++ terms: the fields, and
    // whatever the sender wrote before posting (such as a filled list), are visible.
    std::atomic<bool> handedOver{false};
};

// Everything below is touched on the user-interface thread only, except `dispatcher`,
// which workers read under `dispatcherMutex` to post to it.
std::unordered_map<std::uintptr_t, MessageTarget*> registry;
// Ids are never reused, so a handle kept by a worker can never reach a newer window.
std::uintptr_t lastWindowId = 0;

// The event whose handler runs now, for DeferReply; handlers may nest.
MessageEvent* messageInHand = nullptr;

std::mutex dispatcherMutex;
QObject* dispatcher = nullptr;

bool OnUserInterfaceThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

LRESULT Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto found = registry.find(reinterpret_cast<std::uintptr_t>(window));
    if (found == registry.end())
        return 0;
    return found->second->HandleMessage(message, wParam, lParam);
}

class Dispatcher : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() != kWindowMessageEvent)
            return QObject::event(event);
        auto* message = static_cast<MessageEvent*>(event);
        message->handedOver.load(std::memory_order_acquire);
        MessageEvent* const outer = std::exchange(messageInHand, message);
        const LRESULT result = Deliver(message->window, message->message, message->wParam, message->lParam);
        messageInHand = outer;
        if (message->reply)
            message->reply->Give(result);
        return true;
    }
};

// Called from the application object's destructor. Deleting the dispatcher drops its
// pending events, which releases every worker still waiting with the answer 0; the
// windows are gone with the application.
void CloseDispatcher()
{
    QObject* closing = nullptr;
    {
        std::lock_guard lock(dispatcherMutex);
        closing = dispatcher;
        dispatcher = nullptr;
    }
    delete closing;
    registry.clear();
}

void OpenDispatcher()
{
    std::lock_guard lock(dispatcherMutex);
    if (dispatcher)
        return;
    dispatcher = new Dispatcher;
    qAddPostRoutine(CloseDispatcher);
}

// Posts under the lock so that the dispatcher cannot be deleted between the look-up
// and the post. False when there is no user-interface thread to deliver to.
bool PostToDispatcher(std::unique_ptr<MessageEvent> event)
{
    std::lock_guard lock(dispatcherMutex);
    if (!dispatcher)
        return false;
    event->handedOver.store(true, std::memory_order_release);
    QCoreApplication::postEvent(dispatcher, event.release());
    return true;
}

} // namespace

HWND RegisterWindow(MessageTarget* target)
{
    OpenDispatcher();
    const std::uintptr_t id = ++lastWindowId;
    registry.emplace(id, target);
    return reinterpret_cast<HWND>(id);
}

void UnregisterWindow(HWND window)
{
    registry.erase(reinterpret_cast<std::uintptr_t>(window));
}

bool IsWindow(HWND window)
{
    return registry.count(reinterpret_cast<std::uintptr_t>(window)) != 0;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (OnUserInterfaceThread())
        return Deliver(window, message, wParam, lParam);
    auto reply = std::make_shared<SentMessageReply>();
    if (!PostToDispatcher(std::make_unique<MessageEvent>(window, message, wParam, lParam, reply)))
        return 0;
    return reply->Wait();
}

DeferredReply::DeferredReply(std::shared_ptr<SentMessageReply> reply) : reply_(std::move(reply))
{
}

DeferredReply& DeferredReply::operator=(DeferredReply&& other) noexcept
{
    if (this != &other) {
        Give(0);
        reply_ = std::move(other.reply_);
    }
    return *this;
}

DeferredReply::~DeferredReply()
{
    Give(0);
}

void DeferredReply::Give(LRESULT result)
{
    if (reply_)
        std::exchange(reply_, nullptr)->Give(result);
}

DeferredReply DeferReply()
{
    if (!messageInHand)
        return {};
    return DeferredReply(std::move(messageInHand->reply));
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the user-interface thread may read the registry; from a worker the message is
    // queued and dropped at delivery if the window has gone by then.
    if (OnUserInterfaceThread() && !IsWindow(window))
        return FALSE;
    return PostToDispatcher(std::make_unique<MessageEvent>(window, message, wParam, lParam, nullptr)) ? TRUE : FALSE;
}
