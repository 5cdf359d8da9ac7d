// A real secret service for tests, kept away from the desktop's: a private D-Bus session
// bus (dbus-daemon on a socket in a temporary folder) and gnome-keyring-daemon on it,
// with its keyrings in that folder and its login keyring created unlocked. Every process
// is stopped by its pid.
#pragma once

#include <functional>
#include <string>

#include "support/private_bus.h"

class SecretService {
public:
    ~SecretService();

    // Starts the bus and the daemon; on failure `missing` says what this machine lacks.
    bool Start(std::string& missing);
    // The value for DBUS_SESSION_BUS_ADDRESS that reaches the private bus.
    std::string BusAddress() const { return bus.Address(); }
    // The folder that holds the daemon's keyrings and everything else it writes.
    const std::string& Folder() const { return root; }

private:
    std::string root;
    test_support::PrivateBus bus;
    int daemonPid = -1;
};

// Runs `check` in a child of the test process whose session bus is `address`: GLib keeps
// the session bus it reached first for the whole process.
void RunWithSessionBus(const std::string& address, const std::function<void()>& check);
