#include "platform/ui/single_instance.h"

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/kernel/module.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long a sender may take over its whole hand-over before the listener gives up on
// it and serves the next one.
constexpr auto kReceiveLimit = std::chrono::seconds(2);
// How long a later start waits for the running program to take its command line: to be
// let in, and to answer. A program that takes longer is stuck, and the user hears so
// rather than facing a start that never ends.
constexpr auto kAnswerLimit = std::chrono::seconds(5);
// How often a start whose connection the running program has not yet let in asks again.
constexpr auto kConnectRetry = std::chrono::milliseconds(20);
constexpr int kBacklog = 16;
constexpr std::size_t kMaxSocketName = 64;
// A hand-over whose listener went away before answering is tried again this often; the
// next try finds the socket gone and this start becomes the running program.
constexpr int kClaimAttempts = 3;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The socket's address through the open folder, so that no step re-reads the folder's
// path after it was checked, and a long runtime path still fits the address.
sockaddr_un AddressIn(int folder, const std::string& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/proc/self/fd/" + std::to_string(folder) + "/" + name;
    std::memcpy(address.sun_path, path.c_str(), std::min(path.size() + 1, sizeof address.sun_path - 1));
    return address;
}

// The folder open, created owner-only if missing; -1 unless it is a real folder of
// this user that nobody else may enter.
int OpenPrivateFolder(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return -1;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return -1;
    FileDescriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (folder.get() < 0 || fstat(folder.get(), &status) != 0)
        return -1;
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid() || (status.st_mode & 077) != 0)
        return -1;
    return folder.release();
}

bool PeerIsThisUser(int connection)
{
    ucred peer{};
    socklen_t length = sizeof peer;
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && length == sizeof peer &&
           peer.uid == geteuid();
}

// Waits until `connection` is ready for `events` before `deadline`; false on an error or
// a deadline passed.
bool WaitReady(int connection, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd ready{connection, events, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR)
            continue;
        return polled > 0;
    }
}

// Sends all of `data`, waiting for room in the socket no later than `deadline`.
bool SendAll(int connection, const void* data, std::size_t size, Clock::time_point deadline)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = send(connection, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && errno == EAGAIN) {
            if (!WaitReady(connection, POLLOUT, deadline))
                return false;
            continue;
        }
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Reads exactly `size` bytes before `deadline`; false on an early end, an error or a
// deadline passed.
bool ReceiveAll(int connection, void* data, std::size_t size, Clock::time_point deadline)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        if (!WaitReady(connection, POLLIN, deadline))
            return false;
        const ssize_t got = recv(connection, bytes, size, 0);
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

std::string PayloadOf(std::u16string_view commandLine)
{
    std::string payload((commandLine.size() + 1) * sizeof(char16_t), '\0');
    std::memcpy(payload.data(), commandLine.data(), commandLine.size() * sizeof(char16_t));
    return payload;
}

enum class HandOver { Answered, Lost, NoAnswer };

// Sends the payload and waits for the running program's answer until `deadline`. Lost
// when the connection ends first: the program was closing.
HandOver SendHandOver(int connection, const std::string& payload, Clock::time_point deadline)
{
    const auto size = static_cast<std::uint32_t>(payload.size());
    if (!SendAll(connection, &size, sizeof size, deadline) ||
        !SendAll(connection, payload.data(), payload.size(), deadline))
        return Clock::now() < deadline ? HandOver::Lost : HandOver::NoAnswer;
    char answer = 0;
    if (ReceiveAll(connection, &answer, 1, deadline))
        return HandOver::Answered;
    return Clock::now() < deadline ? HandOver::Lost : HandOver::NoAnswer;
}

// What one attempt to reach the running program found.
enum class Reach {
    Connected, // `connection` is connected
    Busy,      // a program listens but has not let this start in yet
    Nobody,    // no program listens at the name
    Failed,
};

// One connection attempt that never waits: a full queue of the listener answers Busy
// at once, where a blocking connect would wait for as long as the program does not serve.
// `connection` takes the connected socket.
Reach TryConnect(const sockaddr_un& address, int& connection)
{
    FileDescriptor attempt(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (attempt.get() < 0)
        return Reach::Failed;
    if (connect(attempt.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        connection = attempt.release();
        return Reach::Connected;
    }
    if (errno == EAGAIN || errno == EINPROGRESS || errno == EINTR)
        return Reach::Busy;
    if (errno == ECONNREFUSED || errno == ENOENT)
        return Reach::Nobody;
    return Reach::Failed;
}

// The lock that makes looking for a listener and becoming it one step, taken before
// `deadline`; held while the descriptor is open. Nobody holds it across a wait for
// another process, so it is only ever held briefly.
int LockClaims(int folder, const std::string& socketName, Clock::time_point deadline)
{
    FileDescriptor lock(
        openat(folder, (socketName + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (lock.get() < 0)
        return -1;
    while (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(kConnectRetry);
    }
    return lock.release();
}

// With the claim lock held and nobody listening: binds and listens at the name, replacing
// what a program that ended without removing it left there. The listening socket and its
// inode, or -1.
int BindListener(int folder, const std::string& socketName, const sockaddr_un& address, ino_t& socketInode)
{
    if (unlinkat(folder, socketName.c_str(), 0) != 0 && errno != ENOENT)
        return -1;
    FileDescriptor listening(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    struct stat status {};
    if (listening.get() < 0 || bind(listening.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return -1;
    if (fchmodat(folder, socketName.c_str(), 0600, 0) != 0 || listen(listening.get(), kBacklog) != 0 ||
        fstatat(folder, socketName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        unlinkat(folder, socketName.c_str(), 0);
        return -1;
    }
    socketInode = status.st_ino;
    return listening.release();
}

// Whether `path` is a folder of this user's, not a link, that nobody else may enter.
bool IsPrivateFolder(const std::string& path)
{
    struct stat status {};
    return !path.empty() && path[0] == '/' && lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == geteuid() && (status.st_mode & 077) == 0;
}

// Without a runtime folder, the socket's folder is one that mkdtemp made under /tmp:
// a fixed name there could be made first by another user, who would so switch the
// hand-over off. Its name is kept in the user's config folder, so that every start of
// the user finds the same one; a folder that is gone or no longer private is replaced.
// The record's lock makes two starts at the same moment agree on one folder. Empty
// when there is no config folder to keep the name in.
std::string RecordedTemporaryFolder()
{
    std::string config;
    if (!UserConfigHostFolder(config))
        return {};
    FileDescriptor record(open((config + "/instance-folder").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (record.get() < 0)
        return {};
    const Clock::time_point deadline = Clock::now() + kAnswerLimit;
    while (flock(record.get(), LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= deadline)
            return {};
        std::this_thread::sleep_for(kConnectRetry);
    }
    char recorded[PATH_MAX] = {};
    const ssize_t length = pread(record.get(), recorded, sizeof recorded - 1, 0);
    if (length > 0 && IsPrivateFolder(std::string(recorded, static_cast<std::size_t>(length))))
        return std::string(recorded, static_cast<std::size_t>(length));
    std::string pattern = "/tmp/tarnwick-" + std::to_string(geteuid()) + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    if (ftruncate(record.get(), 0) != 0 ||
        pwrite(record.get(), pattern.data(), pattern.size(), 0) != static_cast<ssize_t>(pattern.size()))
        return {};
    return pattern;
}

} // namespace

std::string InstanceFolderPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/tarnwick";
    return RecordedTemporaryFolder();
}

std::string InstanceSocketName()
{
    std::string session;
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) {
        session = wayland;
    } else if (const char* display = std::getenv("DISPLAY"); display && *display) {
        session = display;
        // ":0" and ":0.0" are one desktop; only the screen differs.
        const std::size_t colon = session.rfind(':');
        const std::size_t dot = session.find('.', colon == std::string::npos ? 0 : colon);
        if (colon != std::string::npos && dot != std::string::npos)
            session.erase(dot);
    }
    std::string name = "instance-";
    for (char c : session.substr(0, kMaxSocketName)) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        name += safe ? c : '_';
    }
    return name;
}

bool IsValidHandOver(std::string_view bytes)
{
    if (bytes.size() < sizeof(char16_t) || bytes.size() > kMaxHandOverBytes || bytes.size() % sizeof(char16_t) != 0)
        return false;
    return bytes[bytes.size() - 1] == '\0' && bytes[bytes.size() - 2] == '\0';
}

// The listening socket and the thread's wake-up pipe, closed when both the listener and
// its thread are done with them.
struct InstanceListener::Channel {
    int listening = -1;
    int stopPipe[2] = {-1, -1};
    Receiver receiver;

    ~Channel()
    {
        for (int fd : {listening, stopPipe[0], stopPipe[1]})
            if (fd >= 0)
                close(fd);
    }
    void Serve();
    void ServeOne(int connection);
};

InstanceListener::InstanceListener(int folder, int listening, std::string name, ino_t socketInode)
    : folder_(folder),
      name_(std::move(name)),
      socketInode_(socketInode),
      channel_(std::make_shared<Channel>())
{
    channel_->listening = listening;
    if (pipe2(channel_->stopPipe, O_CLOEXEC) != 0)
        channel_->stopPipe[0] = channel_->stopPipe[1] = -1;
}

InstanceListener::~InstanceListener()
{
    if (started_) {
        const char stop = 0;
        [[maybe_unused]] const ssize_t written = write(channel_->stopPipe[1], &stop, 1);
    }
    // Only the socket this process made is removed: a later program may already have
    // replaced a socket that looked stale to it. No lock is needed for that, and none is
    // taken, as a start may hold it while this thread is what it waits for: while the
    // listening socket is open, no start takes the name for stale, since a start replaces
    // only a socket that refuses connections.
    struct stat status {};
    if (fstatat(folder_, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_ino == socketInode_)
        unlinkat(folder_, name_.c_str(), 0);
    close(folder_);
}

void InstanceListener::Start(Receiver receiver)
{
    if (started_ || channel_->stopPipe[0] < 0)
        return;
    channel_->receiver = std::move(receiver);
    started_ = true;
    std::thread([channel = channel_] { channel->Serve(); }).detach();
}

void InstanceListener::Channel::Serve()
{
    for (;;) {
        pollfd waits[2] = {{listening, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (waits[1].revents != 0)
            return;
        const FileDescriptor connection(accept4(listening, nullptr, nullptr, SOCK_CLOEXEC));
        if (connection.get() >= 0)
            ServeOne(connection.get());
    }
}

void InstanceListener::Channel::ServeOne(int connection)
{
    // Another user never gets as far as being read, whatever reached the socket.
    if (!PeerIsThisUser(connection))
        return;
    const Clock::time_point deadline = Clock::now() + kReceiveLimit;
    std::uint32_t size = 0;
    if (!ReceiveAll(connection, &size, sizeof size, deadline))
        return;
    const char refused = 0;
    if (size > kMaxHandOverBytes) {
        SendAll(connection, &refused, 1, deadline);
        return;
    }
    std::string payload(size, '\0');
    if (!ReceiveAll(connection, payload.data(), payload.size(), deadline))
        return;
    if (!IsValidHandOver(payload)) {
        SendAll(connection, &refused, 1, deadline);
        return;
    }
    // A sender that has given up waiting has told its user that the program does not
    // respond; a window opening for it now would come as a surprise.
    pollfd closed{connection, POLLRDHUP, 0};
    if (poll(&closed, 1, 0) > 0 && (closed.revents & (POLLRDHUP | POLLHUP)) != 0)
        return;
    // A hand-over that could not be delivered, because the program is closing, gets no
    // answer: the sender then tries again and finds the next running program, or
    // becomes it.
    const char delivered = 1;
    if (receiver(payload))
        SendAll(connection, &delivered, 1, deadline);
}

InstanceClaim ClaimInstance(std::u16string_view commandLine, const std::string& folderPath,
                            const std::string& socketName)
{
    FileDescriptor folder(OpenPrivateFolder(folderPath));
    if (folder.get() < 0 || socketName.empty() || socketName.find('/') != std::string::npos)
        return {};
    const sockaddr_un address = AddressIn(folder.get(), socketName);
    const std::string payload = PayloadOf(commandLine);
    const Clock::time_point deadline = Clock::now() + kAnswerLimit;
    const auto notResponding = [] { return InstanceClaim{InstanceClaim::NotResponding, nullptr}; };

    // The running program is looked for without the lock, so that a program slow to let
    // this start in holds up no other start, nor its own shut-down.
    int lost = 0;
    for (;;) {
        int connected = -1;
        Reach reach = TryConnect(address, connected);
        if (reach == Reach::Nobody) {
            // Nobody listens: whatever is left at the name is from a program that ended
            // without removing it. Under the lock, this start takes its place unless
            // another start has just done so.
            FileDescriptor lock(LockClaims(folder.get(), socketName, deadline));
            if (lock.get() < 0)
                return Clock::now() < deadline ? InstanceClaim{} : notResponding();
            reach = TryConnect(address, connected);
            if (reach == Reach::Nobody) {
                ino_t socketInode = 0;
                FileDescriptor listening(BindListener(folder.get(), socketName, address, socketInode));
                if (listening.get() < 0)
                    return {};
                InstanceClaim claim{InstanceClaim::First, nullptr};
                claim.listener.reset(
                    new InstanceListener(folder.release(), listening.release(), socketName, socketInode));
                return claim;
            }
        }
        const FileDescriptor connection(connected);
        if (reach == Reach::Failed)
            return {};
        if (reach == Reach::Busy) {
            if (Clock::now() >= deadline)
                return notResponding();
            std::this_thread::sleep_for(kConnectRetry);
            continue;
        }
        if (!PeerIsThisUser(connection.get()))
            return {};
        switch (SendHandOver(connection.get(), payload, deadline)) {
        case HandOver::Answered:
            return {InstanceClaim::HandedOver, nullptr};
        case HandOver::NoAnswer:
            return notResponding();
        case HandOver::Lost:
            // The program was closing; the next attempt finds its successor, or none.
            if (++lost == kClaimAttempts)
                return {};
            break;
        }
    }
}
