#include "platform/ui/single_instance.h"

#include <chrono>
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

namespace {

using Clock = std::chrono::steady_clock;

// How long a sender may take over its whole hand-over before the listener gives up on
// it and serves the next one.
constexpr auto kReceiveLimit = std::chrono::seconds(2);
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

bool SendAll(int connection, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = send(connection, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Reads exactly `size` bytes before `deadline`, or waits without a limit when there is
// none; false on an early end, an error or a deadline passed.
bool ReceiveAll(int connection, void* data, std::size_t size, const Clock::time_point* deadline)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        int wait = -1;
        if (deadline) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            wait = static_cast<int>(left);
        }
        pollfd ready{connection, POLLIN, 0};
        const int polled = poll(&ready, 1, wait);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return false;
        const ssize_t got = recv(connection, bytes, size, 0);
        if (got < 0 && errno == EINTR)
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

enum class HandOver { Answered, Lost };

// Sends the payload and waits for the running program's answer, however long it takes
// to act on it. Lost when the connection ends first: the program was closing.
HandOver SendHandOver(int connection, const std::string& payload)
{
    const auto size = static_cast<std::uint32_t>(payload.size());
    if (!SendAll(connection, &size, sizeof size) || !SendAll(connection, payload.data(), payload.size()))
        return HandOver::Lost;
    char answer = 0;
    return ReceiveAll(connection, &answer, 1, nullptr) ? HandOver::Answered : HandOver::Lost;
}

// The lock that makes looking for a listener and becoming it one step; held while the
// descriptor is open.
int LockClaims(int folder, const std::string& socketName)
{
    FileDescriptor lock(
        openat(folder, (socketName + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (lock.get() < 0)
        return -1;
    while (flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return -1;
    return lock.release();
}

} // namespace

std::string InstanceFolderPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/tarnwick";
    return "/tmp/tarnwick-" + std::to_string(geteuid());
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
    // replaced a socket that looked stale to it.
    const int lock = LockClaims(folder_, name_);
    struct stat status {};
    if (fstatat(folder_, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_ino == socketInode_)
        unlinkat(folder_, name_.c_str(), 0);
    if (lock >= 0)
        close(lock);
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
    if (!ReceiveAll(connection, &size, sizeof size, &deadline))
        return;
    const char refused = 0;
    if (size > kMaxHandOverBytes) {
        SendAll(connection, &refused, 1);
        return;
    }
    std::string payload(size, '\0');
    if (!ReceiveAll(connection, payload.data(), payload.size(), &deadline))
        return;
    if (!IsValidHandOver(payload)) {
        SendAll(connection, &refused, 1);
        return;
    }
    // A hand-over that could not be delivered, because the program is closing, gets no
    // answer: the sender then tries again and finds the next running program, or
    // becomes it.
    const char delivered = 1;
    if (receiver(payload))
        SendAll(connection, &delivered, 1);
}

InstanceClaim ClaimInstance(std::u16string_view commandLine, const std::string& folderPath,
                            const std::string& socketName)
{
    FileDescriptor folder(OpenPrivateFolder(folderPath));
    if (folder.get() < 0 || socketName.empty() || socketName.find('/') != std::string::npos)
        return {};
    const sockaddr_un address = AddressIn(folder.get(), socketName);
    const auto* socketAddress = reinterpret_cast<const sockaddr*>(&address);
    const std::string payload = PayloadOf(commandLine);

    for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
        FileDescriptor lock(LockClaims(folder.get(), socketName));
        if (lock.get() < 0)
            return {};
        FileDescriptor connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (connection.get() < 0)
            return {};
        if (connect(connection.get(), socketAddress, sizeof address) == 0) {
            // The running program may take its time over the command line; later
            // starts need not wait for that.
            close(lock.release());
            if (!PeerIsThisUser(connection.get()))
                return {};
            if (SendHandOver(connection.get(), payload) == HandOver::Answered)
                return {InstanceClaim::HandedOver, nullptr};
            continue;
        }
        if (errno != ECONNREFUSED && errno != ENOENT)
            return {};

        // Nobody listens: whatever is left at the name is from a program that ended
        // without removing it, and this process takes its place.
        if (unlinkat(folder.get(), socketName.c_str(), 0) != 0 && errno != ENOENT)
            return {};
        FileDescriptor listening(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        struct stat status {};
        if (listening.get() < 0 || bind(listening.get(), socketAddress, sizeof address) != 0)
            return {};
        if (fchmodat(folder.get(), socketName.c_str(), 0600, 0) != 0 || listen(listening.get(), kBacklog) != 0 ||
            fstatat(folder.get(), socketName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            unlinkat(folder.get(), socketName.c_str(), 0);
            return {};
        }
        InstanceClaim claim{InstanceClaim::First, nullptr};
        claim.listener.reset(new InstanceListener(folder.release(), listening.release(), socketName, status.st_ino));
        return claim;
    }
    return {};
}
