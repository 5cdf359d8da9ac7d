#include "platform/ui/help_file_objects.h"

#include <chm_lib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// No page of a help file comes near this; a larger object is not read into memory.
constexpr LONGUINT64 kMaxObjectSize = 16u << 20;
// The most the child may send in all; our own help file is well under a megabyte.
constexpr std::size_t kMaxTotalSize = 64u << 20;
// Decoding our own file takes a fraction of a second; a child still busy after this is
// caught in damaged data.
constexpr auto kDecodeLimit = std::chrono::seconds(10);

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Each object goes out as its path's length (4 bytes), the path, its size (8 bytes) and
// its bytes, in this machine's byte order: only our own parent reads it.
int SendObject(chmFile* file, chmUnitInfo* unit, void* context)
{
    const int out = *static_cast<int*>(context);
    if (unit->length > kMaxObjectSize)
        return CHM_ENUMERATOR_CONTINUE;
    std::string bytes(static_cast<std::size_t>(unit->length), '\0');
    if (unit->length > 0) {
        const LONGINT64 got = chm_retrieve_object(file, unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                                  static_cast<LONGINT64>(unit->length));
        if (got <= 0)
            return CHM_ENUMERATOR_CONTINUE;
        bytes.resize(static_cast<std::size_t>(got));
    }
    const std::string_view path(unit->path, strnlen(unit->path, sizeof unit->path));
    const auto pathSize = static_cast<std::uint32_t>(path.size());
    const std::uint64_t size = bytes.size();
    const bool sent = WriteAll(out, &pathSize, sizeof pathSize) && WriteAll(out, path.data(), path.size()) &&
                      WriteAll(out, &size, sizeof size) && WriteAll(out, bytes.data(), bytes.size());
    return sent ? CHM_ENUMERATOR_CONTINUE : CHM_ENUMERATOR_FAILURE;
}

[[noreturn]] void DecodeInChild(const std::string& hostPath, int out)
{
    chmFile* file = chm_open(hostPath.c_str());
    if (!file)
        ::_exit(1);
    const int status =
        chm_enumerate(file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_SPECIAL | CHM_ENUMERATE_FILES, SendObject, &out);
    ::_exit(status == 1 ? 0 : 1);
}

// Everything the child writes before it closes its end, or nothing when that takes past
// the time limit or exceeds the size limit.
std::optional<std::string> ReadUntilClosed(int in)
{
    const Clock::time_point deadline = Clock::now() + kDecodeLimit;
    std::string received;
    char buffer[1 << 16];
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return std::nullopt;
        pollfd ready{in, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return std::nullopt;
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return received;
        if (received.size() + static_cast<std::size_t>(got) > kMaxTotalSize)
            return std::nullopt;
        received.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<HelpObjects> ParseObjects(std::string_view stream)
{
    HelpObjects objects;
    while (!stream.empty()) {
        std::uint32_t pathSize = 0;
        std::uint64_t size = 0;
        if (stream.size() < sizeof pathSize)
            return std::nullopt;
        std::memcpy(&pathSize, stream.data(), sizeof pathSize);
        stream.remove_prefix(sizeof pathSize);
        if (stream.size() < pathSize + sizeof size)
            return std::nullopt;
        const std::string_view path = stream.substr(0, pathSize);
        std::memcpy(&size, stream.data() + pathSize, sizeof size);
        stream.remove_prefix(pathSize + sizeof size);
        if (stream.size() < size)
            return std::nullopt;
        objects.emplace(HelpObjectKey(path), std::string(stream.substr(0, static_cast<std::size_t>(size))));
        stream.remove_prefix(static_cast<std::size_t>(size));
    }
    return objects;
}

} // namespace

std::string HelpObjectKey(std::string_view path)
{
    std::string key(path);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return key;
}

std::optional<HelpObjects> ReadHelpObjects(const std::string& hostPath)
{
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        DecodeInChild(hostPath, channel[1]);
    }
    ::close(channel[1]);
    if (child < 0) {
        ::close(channel[0]);
        return std::nullopt;
    }
    const std::optional<std::string> stream = ReadUntilClosed(channel[0]);
    ::close(channel[0]);
    if (!stream)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!stream || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return ParseObjects(*stream);
}
