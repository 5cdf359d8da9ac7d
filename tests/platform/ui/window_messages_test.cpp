#include "platform/ui/window_messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

// Answers with a value computed from the message, and records where it ran.
class Recorder : public MessageTarget {
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        ranOnUserInterfaceThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        lastMessage = message;
        lastWParam = wParam;
        ++calls;
        return lParam + 1;
    }

    bool ranOnUserInterfaceThread = false;
    UINT lastMessage = 0;
    WPARAM lastWParam = 0;
    int calls = 0;
};

// Takes the reply of each message and answers later, as a window asking the user does.
class LateAnswerer : public MessageTarget {
public:
    LRESULT HandleMessage(UINT, WPARAM wParam, LPARAM) override
    {
        replies[wParam] = DeferReply();
        ++calls;
        return 99; // ignored once the reply is taken
    }

    DeferredReply replies[2];
    int calls = 0;
};

class WindowMessagesTest : public ::testing::Test {
protected:
    int argc = 1;
    char name[8] = "test";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app = std::make_unique<QCoreApplication>(argc, argv);

    // Runs the user-interface side until `future` is ready, as the real event loop would.
    template <typename T>
    T PumpUntil(std::future<T>& future)
    {
        while (future.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return future.get();
    }

    // Lets a worker reach its blocking wait before the user-interface side acts.
    static void LetWorkerBlock() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }
};

TEST_F(WindowMessagesTest, SendFromWorkerRunsHandlerOnUserInterfaceThreadAndReturnsItsAnswer)
{
    Recorder target;
    HWND window = RegisterWindow(&target);

    auto answer = std::async(std::launch::async, [window] { return SendMessageW(window, WM_APP, 41, 99); });
    EXPECT_EQ(PumpUntil(answer), 100);
    EXPECT_TRUE(target.ranOnUserInterfaceThread);
    EXPECT_EQ(target.lastMessage, WM_APP);
    EXPECT_EQ(target.lastWParam, 41u); // the tag comes back unchanged
    UnregisterWindow(window);
}

TEST_F(WindowMessagesTest, SendFromUserInterfaceThreadCallsHandlerDirectly)
{
    Recorder target;
    HWND window = RegisterWindow(&target);
    EXPECT_EQ(SendMessageW(window, WM_APP, 7, 1), 2);
    EXPECT_EQ(target.calls, 1);
    UnregisterWindow(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(SendMessageW(window, WM_APP, 7, 1), 0);
    EXPECT_EQ(target.calls, 1);
}

TEST_F(WindowMessagesTest, HandlesAreNeverReusedForNewerWindows)
{
    Recorder first, second;
    HWND old = RegisterWindow(&first);
    UnregisterWindow(old);
    HWND newer = RegisterWindow(&second);
    EXPECT_NE(old, newer);
    EXPECT_EQ(SendMessageW(old, WM_APP, 0, 0), 0);
    EXPECT_EQ(second.calls, 0);
    UnregisterWindow(newer);
}

TEST_F(WindowMessagesTest, WindowDestroyedWhileWorkerWaitsAnswersZero)
{
    Recorder target;
    HWND window = RegisterWindow(&target);

    auto answer = std::async(std::launch::async, [window] { return SendMessageW(window, WM_APP, 0, 5); });
    LetWorkerBlock();
    UnregisterWindow(window);
    EXPECT_EQ(PumpUntil(answer), 0);
    EXPECT_EQ(target.calls, 0);
}

TEST_F(WindowMessagesTest, ApplicationEndingReleasesWaitingWorkersWithZero)
{
    Recorder target;
    HWND window = RegisterWindow(&target);

    // Nobody runs the event loop again: the application goes away with the calls pending.
    auto early = std::async(std::launch::async, [window] { return SendMessageW(window, WM_APP, 0, 5); });
    LetWorkerBlock();
    app.reset();
    EXPECT_EQ(early.get(), 0);
    EXPECT_EQ(target.calls, 0);

    // A worker that sends after the end is not left waiting either.
    auto late = std::async(std::launch::async, [window] { return SendMessageW(window, WM_APP, 0, 5); });
    EXPECT_EQ(late.get(), 0);
}

TEST_F(WindowMessagesTest, DeferredRepliesReleaseEachSenderOnItsOwn)
{
    LateAnswerer target;
    HWND window = RegisterWindow(&target);

    auto first = std::async(std::launch::async, [window] { return SendMessageW(window, WM_APP, 0, 0); });
    auto second = std::async(std::launch::async, [window] { return SendMessageW(window, WM_APP, 1, 0); });
    while (target.calls < 2)
        QCoreApplication::processEvents();
    LetWorkerBlock();
    EXPECT_NE(first.wait_for(std::chrono::milliseconds(0)), std::future_status::ready) << "the handler has returned";

    target.replies[1].Give(7);
    EXPECT_EQ(second.get(), 7) << "while the first sender still waits";
    EXPECT_NE(first.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);
    target.replies[0] = DeferredReply();
    EXPECT_EQ(first.get(), 0) << "a reply dropped ungiven answers 0";

    // From the user-interface thread nobody waits: the handler's value is the answer.
    EXPECT_EQ(SendMessageW(window, WM_APP, 0, 0), 99);
    UnregisterWindow(window);
}

TEST_F(WindowMessagesTest, PostFromWorkerIsDeliveredLaterAndDroppedForGoneWindows)
{
    Recorder target;
    HWND window = RegisterWindow(&target);

    std::thread([window] { EXPECT_TRUE(PostMessageW(window, WM_APP + 1, 3, 0)); }).join();
    EXPECT_EQ(target.calls, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(target.lastMessage, WM_APP + 1);

    std::thread([window] { PostMessageW(window, WM_APP + 1, 3, 0); }).join();
    UnregisterWindow(window);
    QCoreApplication::processEvents();
    EXPECT_EQ(target.calls, 1);
    EXPECT_FALSE(PostMessageW(window, WM_APP + 1, 3, 0));
}

} // namespace
