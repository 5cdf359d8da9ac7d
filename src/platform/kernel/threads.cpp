/*
 * Runs Windows-style threads on std::thread. Each thread and its handle share one ThreadState,
 * which the thread reaches through currentThread and the handle reaches through ThreadObject.
 * Waiting on the handle blocks until the body returns. Suspension is cooperative: SuspendThread
 * only raises a count, and the thread stops when it next calls WaitAtPauseGate, staying there
 * until ResumeThread brings the count back to zero.
 */
#include "threads.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "errors.h"
#include "files.h"
#include "handle_table.h"

namespace {

// Shared by the thread itself and its handle, so either may end first.
struct ThreadState {
    std::mutex lock;
    // Signals both the end of the thread and a resume, so every waiter checks its own condition
    // again when woken.
    std::condition_variable changed;
    DWORD suspendCount = 0;
    bool finished = false;
    std::atomic<bool> paused{false}; // read without the lock on every layer call
};

thread_local ThreadState* currentThread = nullptr;

class ThreadObject final : public WaitableObject {
public:
    explicit ThreadObject(std::shared_ptr<ThreadState> state) : state(std::move(state)) {}

    DWORD Wait(DWORD milliseconds) override
    {
        std::unique_lock lock(state->lock);
        const auto done = [&] { return state->finished; };
        if (milliseconds == INFINITE)
            state->changed.wait(lock, done);
        else
            state->changed.wait_for(lock, std::chrono::milliseconds(milliseconds), done);
        // A timed wait reports WAIT_TIMEOUT while the body has not returned, so Wait(0) only
        // polls.
        return state->finished ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }

    std::shared_ptr<ThreadState> state;
};

} // namespace

HANDLE BeginThread(std::function<unsigned()> body)
{
    auto state = std::make_shared<ThreadState>();
    HANDLE handle = AddHandle(std::make_unique<ThreadObject>(state));
    try {
        // The thread holds its own reference to the state, so it can outlive a closed handle;
        // because the thread is detached, Wait is the way to learn that it ended.
        std::thread([state, body = std::move(body)] {
            currentThread = state.get();
            body();
            std::lock_guard lock(state->lock);
            state->finished = true;
            state->changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        CloseHandle(handle);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return handle;
}

DWORD SuspendThread(HANDLE thread)
{
    auto* object = LookUpHandleAs<ThreadObject>(thread);
    if (!object)
        return 0xFFFFFFFF;
    ThreadState& state = *object->state;
    std::lock_guard lock(state.lock);
    const DWORD previous = state.suspendCount++;
    state.paused.store(true, std::memory_order_release);
    return previous;
}

DWORD ResumeThread(HANDLE thread)
{
    auto* object = LookUpHandleAs<ThreadObject>(thread);
    if (!object)
        return 0xFFFFFFFF;
    ThreadState& state = *object->state;
    std::lock_guard lock(state.lock);
    const DWORD previous = state.suspendCount;
    // Resuming a thread that is not suspended changes nothing and returns 0; only the step down to
    // zero reopens the gate.
    if (state.suspendCount > 0 && --state.suspendCount == 0) {
        state.paused.store(false, std::memory_order_release);
        state.changed.notify_all();
    }
    return previous;
}

void WaitAtPauseGate()
{
    ThreadState* state = currentThread;
    // The atomic flag lets the common, unpaused case return without taking the lock.
    if (!state || !state->paused.load(std::memory_order_acquire))
        return;
    std::unique_lock lock(state->lock);
    state->changed.wait(lock, [&] { return state->suspendCount == 0; });
}
