// The single-instance hand-over as it comes off the socket: any bytes a local process
// sends, and any command line a later start sends, reach the running program's window
// only when well formed, and then as exactly the command line that was sent.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/command_line_requests.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_target.h"
#include "platform/ui/single_instance.h"

namespace {

const std::string kSocketName = "instance-fuzz";

// The running program's end, in a private folder of its own for the whole run.
struct RunningProgram {
    std::string folder;
    std::unique_ptr<InstanceListener> listener;
    std::mutex lock;
    std::optional<std::string> received;

    RunningProgram()
    {
        char pattern[] = "/tmp/tw-fuzz-instance-XXXXXX";
        if (!mkdtemp(pattern))
            std::abort();
        folder = pattern;
        InstanceClaim claim = ClaimInstance(u"\"program\"", folder, kSocketName);
        if (claim.outcome != InstanceClaim::First)
            std::abort();
        listener = std::move(claim.listener);
        listener->Start([this](std::string_view payload) {
            const std::lock_guard guard(lock);
            received = std::string(payload);
            return true;
        });
    }

    ~RunningProgram()
    {
        listener.reset();
        std::filesystem::remove_all(folder);
    }

    static RunningProgram& Program()
    {
        static RunningProgram program;
        return program;
    }

    std::optional<std::string> TakeReceived()
    {
        const std::lock_guard guard(lock);
        return std::exchange(received, std::nullopt);
    }
};

// Sends `payload` with its true size as a local process may, and returns the answer
// byte, or nothing when the connection closed without one.
std::optional<char> SendRaw(const std::string& folder, std::string_view payload)
{
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder + "/" + kSocketName;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    std::optional<char> answer;
    const auto size = static_cast<std::uint32_t>(payload.size());
    char byte = 0;
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(connection, &size, sizeof size, MSG_NOSIGNAL) == sizeof size &&
        send(connection, payload.data(), payload.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(payload.size()) &&
        recv(connection, &byte, 1, 0) == 1)
        answer = byte;
    close(connection);
    return answer;
}

} // namespace

FUZZ_TARGET(hand_over)
{
    RunningProgram& program = RunningProgram::Program();

    // Raw bytes: passed on exactly when well formed, refused otherwise.
    // The listener gives each sender a time limit; on a machine too busy to serve one
    // within it the sender goes unanswered and tries again, as a later start does.
    std::optional<char> answer = SendRaw(program.folder, input);
    if (!answer)
        answer = SendRaw(program.folder, input);
    const std::optional<std::string> received = program.TakeReceived();
    FUZZ_CHECK(answer.has_value());
    FUZZ_CHECK((*answer == 1) == IsValidHandOver(input));
    FUZZ_CHECK(received.has_value() == IsValidHandOver(input));
    if (received) {
        FUZZ_CHECK(*received == input);
        const std::u16string commandLine = CommandLineOfHandOver(*received);
        FUZZ_CHECK(commandLine.size() < received->size() / 2);
        FUZZ_CHECK(commandLine.find(u'\0') == std::u16string::npos);
        CommandLineRequests(commandLine);
    }

    // A later start's command line (up to a zero, which ends one) arrives as it was sent.
    std::u16string sent = fuzz::AsUtf16(input);
    sent.erase(std::min(sent.find(u'\0'), sent.size()));
    const InstanceClaim claim = ClaimInstance(sent, program.folder, kSocketName);
    FUZZ_CHECK(claim.outcome == InstanceClaim::HandedOver);
    const std::optional<std::string> handedOver = program.TakeReceived();
    FUZZ_CHECK(handedOver && CommandLineOfHandOver(*handedOver) == sent);
}
