// The single-instance channel on real sockets in a private temporary folder: hand-overs
// arrive whole, malformed or foreign ones never reach the receiver, a socket left by a
// crashed program is replaced, simultaneous starts agree on one first process, and no
// start and no shut-down waits forever on a program that does not answer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/ui/single_instance.h"
#include "support/cannot_run_here.h"

namespace fs = std::filesystem;

namespace {

const std::string kName = "instance-test";

std::string Bytes(std::u16string_view text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

// What the receiver of a first process saw.
struct Received {
    std::mutex lock;
    std::vector<std::string> payloads;

    InstanceListener::Receiver Receiver()
    {
        return [this](std::string_view payload) {
            std::lock_guard guard(lock);
            payloads.emplace_back(payload);
            return true;
        };
    }
    std::size_t Count()
    {
        std::lock_guard guard(lock);
        return payloads.size();
    }
};

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tw-instance-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        folder = root + "/tarnwick";
    }
    void TearDown() override { fs::remove_all(root); }

    std::string SocketPath() const { return folder + "/" + kName; }

    // A raw connection to the listener, as a hostile or broken sender would make.
    int Connect() const
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, SocketPath().c_str(), sizeof address.sun_path - 1);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << strerror(errno);
        return fd;
    }

    // Sends a length header and bytes; the one-byte answer, or -1 when the listener
    // closed the connection without one.
    int SendRaw(std::uint32_t declared, const std::string& bytes) const
    {
        const int fd = Connect();
        EXPECT_EQ(send(fd, &declared, sizeof declared, MSG_NOSIGNAL), 4);
        if (!bytes.empty()) {
            EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
        }
        char answer = 0;
        const ssize_t got = recv(fd, &answer, 1, 0);
        close(fd);
        return got == 1 ? answer : -1;
    }

    std::string root;
    std::string folder;
};

TEST(HandOverPayload, OnlyWholeTerminatedUtf16WithinTheLimitPasses)
{
    const struct {
        const char* what;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"a command line with its terminator", Bytes(u"\"/a/tarnwick\" C:\\") + std::string(2, '\0'), true},
        {"only the terminator", std::string(2, '\0'), true},
        {"nothing", std::string(), false},
        {"an odd byte count", Bytes(u"x") + std::string(1, '\0'), false},
        {"no terminator", Bytes(u"\"/a/tarnwick\" C:\\"), false},
        {"the terminator's high byte only", Bytes(u"x") + std::string("\0\x01", 2), false},
        {"the largest allowed", std::string(kMaxHandOverBytes, '\0'), true},
        {"one unit over the limit", std::string(kMaxHandOverBytes + 2, '\0'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidHandOver(c.bytes), c.valid) << c.what;
}

TEST(InstanceSocketName, OneNamePerDesktopAndSafeAsAFileName)
{
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":1.0", 1);
    const std::string screenZero = InstanceSocketName();
    setenv("DISPLAY", ":1", 1);
    EXPECT_EQ(InstanceSocketName(), screenZero);
    setenv("DISPLAY", ":2", 1);
    EXPECT_NE(InstanceSocketName(), screenZero);
    setenv("WAYLAND_DISPLAY", "../../etc/x y", 1);
    EXPECT_EQ(InstanceSocketName().find_first_of("/. "), std::string::npos) << InstanceSocketName();
}

TEST_F(SingleInstanceTest, ALaterStartHandsItsWholeCommandLineToTheFirst)
{
    InstanceClaim first = ClaimInstance(u"\"/p/tarnwick\"", folder, kName);
    ASSERT_EQ(first.outcome, InstanceClaim::First);
    Received received;
    first.listener->Start(received.Receiver());

    // Not Latin-1, with quotes and an undecodable byte's stand-in, all carried exactly.
    std::u16string line = u"\"/p/tarnwick\" \"C:\\Data dir\" -s\u4E2D";
    line += static_cast<char16_t>(0xDCFF);
    const InstanceClaim second = ClaimInstance(line, folder, kName);
    EXPECT_EQ(second.outcome, InstanceClaim::HandedOver);
    EXPECT_EQ(second.listener, nullptr);
    ASSERT_EQ(received.Count(), 1u);
    EXPECT_EQ(received.payloads[0], Bytes(line) + std::string(2, '\0'));

    struct stat status {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(SocketPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0077, 0u);

    // Once the first program has gone, the next start takes its place.
    first.listener.reset();
    EXPECT_FALSE(fs::exists(SocketPath()));
    EXPECT_EQ(ClaimInstance(line, folder, kName).outcome, InstanceClaim::First);
}

TEST_F(SingleInstanceTest, MalformedHandOversAreRefusedWithoutEffect)
{
    InstanceClaim first = ClaimInstance(u"p", folder, kName);
    ASSERT_EQ(first.outcome, InstanceClaim::First);
    Received received;
    first.listener->Start(received.Receiver());

    const std::string terminated = Bytes(u"p C:\\") + std::string(2, '\0');
    const std::string unterminated = Bytes(u"p C:\\");
    EXPECT_EQ(SendRaw(static_cast<std::uint32_t>(unterminated.size()), unterminated), 0) << "terminator missing";
    EXPECT_EQ(SendRaw(5, std::string("p\0C\0\0", 5)), 0) << "odd byte count";
    EXPECT_EQ(SendRaw(kMaxHandOverBytes + 2, ""), 0) << "oversized, refused unread";
    EXPECT_EQ(SendRaw(0, ""), 0) << "empty";
    // A sender that stops short is dropped after the time limit, and the next is served.
    EXPECT_EQ(SendRaw(static_cast<std::uint32_t>(terminated.size()) + 2, terminated), -1) << "short";
    EXPECT_EQ(received.Count(), 0u);

    EXPECT_EQ(SendRaw(static_cast<std::uint32_t>(terminated.size()), terminated), 1);
    EXPECT_EQ(received.Count(), 1u);
}

TEST_F(SingleInstanceTest, AnotherUsersConnectionIsNeverRead)
{
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0 || access("/usr/bin/python3", X_OK) != 0)
        GTEST_SKIP() << "needs root, setpriv and python3 to connect as nobody";
    InstanceClaim first = ClaimInstance(u"p", folder, kName);
    ASSERT_EQ(first.outcome, InstanceClaim::First);
    Received received;
    first.listener->Start(received.Receiver());
    // Opened up as a careless runtime folder would be: only the peer check stands.
    chmod(root.c_str(), 0755);
    chmod(folder.c_str(), 0777);
    chmod(SocketPath().c_str(), 0777);

    const std::string script = "import socket,struct,sys\n"
                               "s=socket.socket(socket.AF_UNIX)\n"
                               "s.connect(sys.argv[1])\n"
                               "p='p C:\\\\\\0'.encode('utf-16-le')\n"
                               "try:\n"
                               " s.sendall(struct.pack('=I',len(p))+p)\n"
                               " sys.exit(3 if s.recv(1)==b'' else 4)\n"
                               "except OSError:\n"
                               " sys.exit(3)\n";
    const std::string command =
        "setpriv --reuid=65534 --regid=65534 --clear-groups /usr/bin/python3 -c \"$0\" " + SocketPath();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "connected, then closed without an answer";
    EXPECT_EQ(received.Count(), 0u);
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashedProgramIsReplaced)
{
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // A bound socket whose process is gone: its name stays, nobody listens.
    const int dead = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, SocketPath().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(dead);

    InstanceClaim first = ClaimInstance(u"p", folder, kName);
    ASSERT_EQ(first.outcome, InstanceClaim::First);
    Received received;
    first.listener->Start(received.Receiver());
    EXPECT_EQ(ClaimInstance(u"p D:\\", folder, kName).outcome, InstanceClaim::HandedOver);
    EXPECT_EQ(received.Count(), 1u);
}

TEST_F(SingleInstanceTest, AStartThatMeetsAClosingProgramTakesItsPlace)
{
    InstanceClaim first = ClaimInstance(u"p", folder, kName);
    ASSERT_EQ(first.outcome, InstanceClaim::First);
    // The program closes while the hand-over is on its way, so it cannot take it.
    first.listener->Start([&first](std::string_view) {
        first.listener.reset();
        return false;
    });
    EXPECT_EQ(ClaimInstance(u"p C:\\", folder, kName).outcome, InstanceClaim::First);
}

TEST_F(SingleInstanceTest, AFolderOthersCouldReachIsNotUsed)
{
    const std::string elsewhere = root + "/elsewhere";
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    const struct {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"open to others", [&] { ASSERT_EQ(mkdir(folder.c_str(), 0755), 0); }},
        {"a link to a private folder", [&] { ASSERT_EQ(symlink(elsewhere.c_str(), folder.c_str()), 0); }},
        {"a file", [&] { ASSERT_EQ(close(creat(folder.c_str(), 0600)), 0); }},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder);
        c.plant();
        EXPECT_EQ(ClaimInstance(u"p", folder, kName).outcome, InstanceClaim::Alone) << c.what;
        EXPECT_FALSE(fs::exists(elsewhere + "/" + kName)) << c.what;
    }
    EXPECT_EQ(ClaimInstance(u"p", "relative/folder", kName).outcome, InstanceClaim::Alone);

    // Only root can give a private folder to another user.
    TW_NEEDS(geteuid() == 0, "root, to give a folder to another user");
    fs::remove_all(folder);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    EXPECT_EQ(ClaimInstance(u"p", folder, kName).outcome, InstanceClaim::Alone) << "another user's";
}

TEST_F(SingleInstanceTest, AStartThatGetsNoAnswerSaysSoAndIsNotActedOnLater)
{
    // The program has claimed the socket but does not serve it yet, as a stopped one.
    InstanceClaim first = ClaimInstance(u"p", folder, kName);
    ASSERT_EQ(first.outcome, InstanceClaim::First);
    EXPECT_EQ(ClaimInstance(u"p D:\\Late", folder, kName).outcome, InstanceClaim::NotResponding);

    // Once it serves again, the start that gave up opens nothing; the next one is served.
    Received received;
    first.listener->Start(received.Receiver());
    EXPECT_EQ(ClaimInstance(u"p D:\\Now", folder, kName).outcome, InstanceClaim::HandedOver);
    ASSERT_EQ(received.Count(), 1u);
    EXPECT_EQ(received.payloads[0], Bytes(u"p D:\\Now") + std::string(2, '\0'));
}

TEST_F(SingleInstanceTest, ABusyProgramIsReportedAndHoldsUpNeitherStartsNorItsOwnEnd)
{
    InstanceClaim first = ClaimInstance(u"p", folder, kName);
    ASSERT_EQ(first.outcome, InstanceClaim::First);
    // The program's window thread is busy: the first hand-over waits for it.
    std::promise<void> windowFree;
    std::shared_future<void> free = windowFree.get_future().share();
    std::atomic<bool> serving{false};
    first.listener->Start([free, &serving](std::string_view) {
        serving = true;
        free.wait();
        return false;
    });

    // More later starts than the listener's queue holds.
    constexpr int kStarts = 20;
    std::vector<pid_t> starts;
    for (int i = 0; i < kStarts; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(10 + ClaimInstance(u"p C:\\", folder, kName).outcome);
        starts.push_back(child);
    }
    // Until the program serves one and its queue is full, as a probe that is not let in
    // shows.
    const auto queueFull = [this] {
        const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, SocketPath().c_str(), sizeof address.sun_path - 1);
        const bool full = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno == EAGAIN;
        close(probe);
        return full;
    };
    for (int wait = 0; wait < 1000 && !(serving && queueFull()); ++wait)
        usleep(10000);
    ASSERT_TRUE(serving);

    // The user closes the program's last window now: its end waits for nobody.
    auto closing = std::async(std::launch::async, [&first] { first.listener.reset(); });
    EXPECT_EQ(closing.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the program never ends";

    // Every start ends, those that the busy program had let in with "not responding".
    int notResponding = 0;
    for (int wait = 0; wait < 3000 && !starts.empty(); ++wait) {
        std::erase_if(starts, [&](pid_t child) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) != child)
                return false;
            EXPECT_TRUE(WIFEXITED(status));
            const int outcome = WEXITSTATUS(status) - 10;
            EXPECT_TRUE(outcome == InstanceClaim::NotResponding || outcome == InstanceClaim::First ||
                        outcome == InstanceClaim::HandedOver)
                << outcome;
            notResponding += outcome == InstanceClaim::NotResponding;
            return true;
        });
        usleep(10000);
    }
    EXPECT_TRUE(starts.empty()) << starts.size() << " starts wait forever";
    EXPECT_GE(notResponding, 1);
    for (pid_t child : starts) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    windowFree.set_value();
    closing.wait();
    EXPECT_EQ(ClaimInstance(u"p", folder, kName).outcome, InstanceClaim::First);
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderNoOtherUserCanTakeTheFolderFirst)
{
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    const std::string previousRuntime = runtime ? runtime : "";
    const char* config = getenv("XDG_CONFIG_HOME");
    const std::string previousConfig = config ? config : "";
    unsetenv("XDG_RUNTIME_DIR");
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);

    // Each way another user or a cleaner could spoil the folder in use; the next start
    // then takes a fresh private one, and the hand-over works there.
    const struct {
        const char* what;
        std::function<void(const std::string&)> spoil;
    } cases[] = {
        {"opened to others", [](const std::string& path) { ASSERT_EQ(chmod(path.c_str(), 0777), 0); }},
        {"removed and replaced by a link",
         [&](const std::string& path) {
             fs::remove_all(path);
             ASSERT_EQ(symlink(root.c_str(), path.c_str()), 0);
         }},
        {"removed", [](const std::string& path) { fs::remove_all(path); }},
    };
    std::vector<std::string> used;
    for (const auto& c : cases) {
        const std::string path = InstanceFolderPath();
        EXPECT_EQ(InstanceFolderPath(), path) << "every start finds the same folder";
        struct stat status {};
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 077, 0u);
        used.push_back(path);
        c.spoil(path);

        const std::string next = InstanceFolderPath();
        EXPECT_NE(next, path) << c.what;
        InstanceClaim first = ClaimInstance(u"p", next, kName);
        EXPECT_EQ(first.outcome, InstanceClaim::First) << c.what;
        first.listener.reset();
        used.push_back(next);
    }
    for (const std::string& path : used)
        fs::remove_all(path);
    previousRuntime.empty() ? unsetenv("XDG_RUNTIME_DIR") : setenv("XDG_RUNTIME_DIR", previousRuntime.c_str(), 1);
    previousConfig.empty() ? unsetenv("XDG_CONFIG_HOME") : setenv("XDG_CONFIG_HOME", previousConfig.c_str(), 1);
}

TEST_F(SingleInstanceTest, SimultaneousStartsGiveExactlyOneFirstProcess)
{
    constexpr int kStarts = 6;
    constexpr int kFirst = 10;
    constexpr int kHandedOver = 1;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kStarts; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(go[1]);
            char start;
            if (read(go[0], &start, 1) != 0)
                _exit(2);
            InstanceClaim claim = ClaimInstance(u"p C:\\", folder, kName);
            if (claim.outcome == InstanceClaim::HandedOver)
                _exit(kHandedOver);
            if (claim.outcome != InstanceClaim::First)
                _exit(3);
            // The first stays until every other start has handed over.
            std::atomic<int> count{0};
            claim.listener->Start([&count](std::string_view) { return ++count, true; });
            for (int wait = 0; wait < 1000 && count < kStarts - 1; ++wait)
                usleep(10000);
            _exit(count == kStarts - 1 ? kFirst : 4);
        }
        children.push_back(child);
    }
    close(go[0]);
    close(go[1]); // every child starts at once
    int firsts = 0;
    int handedOver = 0;
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        firsts += WEXITSTATUS(status) == kFirst;
        handedOver += WEXITSTATUS(status) == kHandedOver;
    }
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(handedOver, kStarts - 1);
}

} // namespace
