// Windows and messages between threads, without Qt in the interface.
//
// A window handle is an id in a registry that only the user-interface thread reads.
// A window registers a MessageTarget; SendMessageW from any thread runs the target's
// handler on the user-interface thread and returns its answer. A window that no longer
// exists answers 0, and a worker blocked on it is released instead of deadlocking.
//
// A handler that cannot answer at once, such as a question that the user answers in a
// dialog, takes the reply with DeferReply and returns; the sender stays blocked on its
// own reply, while the event loop goes on, until the reply is given.
#pragma once

#include <memory>

#include "platform/base/win_types.h"

class MessageTarget {
public:
    virtual ~MessageTarget() = default;
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// User-interface thread only.
HWND RegisterWindow(MessageTarget* target);
void UnregisterWindow(HWND window);
bool IsWindow(HWND window);

// A message that carries a pointer in its lParam goes through these two, so that the
// pointer's type is written at both ends and no call site casts by hand.
template <typename T>
LPARAM PointerParam(T* pointer)
{
    return reinterpret_cast<LPARAM>(pointer);
}
template <typename T>
T* ParamPointer(LPARAM lParam)
{
    return reinterpret_cast<T*>(lParam);
}

// Any thread. From the user-interface thread the handler runs directly.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Any thread; queued for the user-interface thread. From that thread FALSE when the window
// is gone; a worker cannot know, so a message for a window gone by delivery is dropped.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct SentMessageReply;

// The reply to a message sent from another thread, given later by its handler. It is
// given once; dropping it ungiven answers 0, so the sender is never left waiting. An
// empty one (no sender waits) ignores Give.
class DeferredReply {
public:
    DeferredReply() = default;
    DeferredReply(DeferredReply&&) noexcept = default;
    DeferredReply& operator=(DeferredReply&& other) noexcept;
    ~DeferredReply();

    void Give(LRESULT result);

private:
    friend DeferredReply DeferReply();
    explicit DeferredReply(std::shared_ptr<SentMessageReply> reply);

    std::shared_ptr<SentMessageReply> reply_;
};

// Inside HandleMessage: takes the reply of the message in hand, whose handler's return
// value is then ignored. Empty when the message came from the user-interface thread
// itself or was posted: then the return value is the answer.
DeferredReply DeferReply();
