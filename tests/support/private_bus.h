// A dbus-daemon of a test's own, on a socket in a folder of the test's, open to every
// user: the system bus or a session bus for daemons the test starts, never the machine's.
#pragma once

#include <string>

#include <sys/types.h>

namespace test_support {

class PrivateBus {
public:
    PrivateBus() = default;
    ~PrivateBus() { Stop(); }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Starts a bus of `type` ("system" or "session") listening on `folder`/bus, with its
    // configuration and log beside it; false with `missing` saying what is lacking.
    bool Start(const std::string& folder, const std::string& type, std::string& missing);
    void Stop();

    // For DBUS_SYSTEM_BUS_ADDRESS or DBUS_SESSION_BUS_ADDRESS.
    std::string Address() const { return "unix:path=" + socket_; }

private:
    std::string socket_;
    pid_t pid_ = -1;
};

} // namespace test_support
