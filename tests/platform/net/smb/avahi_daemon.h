// A real Avahi daemon for DNS-SD tests, kept away from the machine's own: a private
// D-Bus system bus (dbus-daemon on a socket in a temporary folder) and avahi-daemon in
// mount and network namespaces of its own, where only loopback exists and /run is
// private. Services are published with avahi-publish. Every process is stopped by its pid.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/private_bus.h"

class AvahiDaemon {
public:
    ~AvahiDaemon();

    // Starts the bus and the daemon; on failure `missing` says what this machine lacks.
    bool Start(std::string& missing);
    struct Service {
        std::string name;
        std::string host;
    };
    // Announces SMB services, all at once; true when the daemon has taken every one.
    bool PublishSmb(const std::vector<Service>& services);
    // The value for DBUS_SYSTEM_BUS_ADDRESS that reaches the private bus.
    std::string BusAddress() const { return bus.Address(); }

private:
    std::string root;
    test_support::PrivateBus bus;
    int daemonPid = -1;
    std::vector<int> publisherPids;
};

// Runs `check` in a child of the test process that reaches the system bus at `address`.
// libdbus keeps the address it read first for the whole process, and a forked child
// inherits it; the child makes libdbus forget it (no connection is open there) first.
void RunWithSystemBus(const std::string& address, const std::function<void()>& check);
