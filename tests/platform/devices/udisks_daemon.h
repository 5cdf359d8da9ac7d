// A real udisks2 daemon on a private system bus, for the tests of the device service:
// its own dbus-daemon, the machine's udev (started for the test when none runs, as udisks
// learns from udev what a block device holds), and loop devices the test makes through
// the daemon, which a udev rule of the test's marks as plugged in by the user, as a USB
// stick would be. Needs root.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

#include "support/private_bus.h"

class UdisksDaemon {
public:
    UdisksDaemon() = default;
    ~UdisksDaemon();
    UdisksDaemon(const UdisksDaemon&) = delete;
    UdisksDaemon& operator=(const UdisksDaemon&) = delete;

    // Starts everything; false with `missing` saying what this machine lacks.
    bool Start(std::string& missing);
    // The private system bus, for DBUS_SYSTEM_BUS_ADDRESS.
    std::string BusAddress() const { return bus_.Address(); }

    // Makes an ext4 image of `megabytes` labelled `label` and has the daemon set up a loop
    // device on it; the daemon's object path of the loop device, or empty on failure.
    std::string AddExt4Stick(const std::string& label, int megabytes);
    // Zeroes the ext4 superblock of that stick's image behind udev's back, so that udisks
    // still offers it and the kernel refuses to mount it.
    bool WipeSuperblock(const std::string& label);

private:
    std::string root_;
    std::string rules_; // the udev rule that marks the test's loop devices as plugged in
    test_support::PrivateBus bus_;
    pid_t udevPid_ = -1;
    pid_t daemonPid_ = -1;
    std::vector<std::string> loops_;            // object paths of the loop devices set up
    std::map<std::string, std::string> sticks_; // label -> object path
};
