/*
 * Starts a dbus-daemon of the test's own from a configuration written into the given folder, and
 * waits for its socket to appear; Stop ends it by its pid.
 */
#include "support/private_bus.h"

#include <cstdlib>
#include <fstream>

#include "support/logged_child.h"

namespace test_support {

bool PrivateBus::Start(const std::string& folder, const std::string& type, std::string& missing)
{
    // The shell lookup fails the start, before anything is written, when dbus-daemon is not on
    // PATH.
    if (std::system("command -v dbus-daemon >/dev/null") != 0) {
        missing = "dbus-daemon (Debian package dbus-daemon)";
        return false;
    }
    socket_ = folder + "/bus";
    std::ofstream(folder + "/bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        << " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        << "<busconfig>\n  <type>" << type << "</type>\n  <listen>unix:path=" << socket_ << "</listen>\n"
        << "  <auth>EXTERNAL</auth>\n  <policy context=\"default\">\n    <allow user=\"*\"/>\n"
        << "    <allow own=\"*\"/>\n    <allow send_destination=\"*\"/>\n    <allow receive_sender=\"*\"/>\n"
        << "  </policy>\n</busconfig>\n";
    pid_ = StartLogged({"dbus-daemon", "--nofork", "--config-file=" + folder + "/bus.conf"}, folder + "/bus.log");
    // Only the socket appearing within five seconds counts as a start; a failed StartLogged leaves
    // pid_ at -1, which Stop then ignores.
    if (!AppearsSoon(socket_)) {
        missing = "a dbus-daemon that starts on a private socket (see " + folder + "/bus.log)";
        return false;
    }
    return true;
}

void PrivateBus::Stop()
{
    StopChild(pid_);
    pid_ = -1;
}

} // namespace test_support
