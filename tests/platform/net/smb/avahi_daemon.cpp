/*
 * Runs avahi-daemon for tests on a private system bus held by the bus member, with logging,
 * waiting and stopping of child processes done by the test_support helpers. Start checks for root
 * and the needed tools, writes the daemon's configuration into a fresh temporary folder and starts
 * the bus. It then starts avahi-daemon in new mount and network namespaces and waits for its
 * startup line. PublishSmb starts one avahi-publish per service and waits for each to register.
 * The destructor stops publishers, then the daemon, then the bus, and removes the folder.
 */
#include "avahi_daemon.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <dbus/dbus.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/forked_check.h"
#include "support/logged_child.h"

namespace {

using test_support::AppearsSoon;
using test_support::LogSays;
using test_support::StartLogged;
using test_support::StopChild;

using namespace std::chrono_literals;

} // namespace

// Reverse order of start, since publishers and daemon use the bus.
AvahiDaemon::~AvahiDaemon()
{
    for (const int pid : publisherPids)
        StopChild(pid);
    StopChild(daemonPid);
    bus.Stop();
    if (!root.empty())
        std::system(("rm -rf '" + root + "'").c_str());
}

bool AvahiDaemon::Start(std::string& missing)
{
    if (::geteuid() != 0) {
        missing = "root, to give avahi-daemon namespaces of its own";
        return false;
    }
    if (std::system("{ command -v avahi-daemon && command -v avahi-publish && command -v dbus-daemon && "
                    "command -v unshare && command -v ip; } >/dev/null") != 0) {
        missing = "avahi-daemon, avahi-publish, dbus-daemon, unshare and ip (Debian packages avahi-daemon, "
                  "avahi-utils, dbus-daemon, util-linux and iproute2)";
        return false;
    }
    char folder[] = "/tmp/tw-avahi-XXXXXX";
    if (!::mkdtemp(folder)) {
        missing = "a temporary folder";
        return false;
    }
    root = folder;
    std::ofstream(root + "/avahi.conf") << "[server]\nhost-name=tw-avahi\ndomain-name=local\nuse-ipv4=yes\n"
                                        << "use-ipv6=no\nallow-interfaces=lo\nenable-dbus=yes\n"
                                        << "[wide-area]\nenable-wide-area=no\n"
                                        << "[publish]\npublish-workstation=no\npublish-hinfo=no\n";
    // The same missing string is handed on, so a bus that cannot start reports its own reason.
    if (!bus.Start(root, "system", missing))
        return false;
    // Loopback alone, with multicast on, is the daemon's whole network; a private /run
    // keeps its pid file and socket apart from a daemon the machine may run.
    const std::string setUp = "ip link set lo up multicast on && mount -t tmpfs tw-avahi /run && "
                              "mkdir /run/avahi-daemon && "
                              "{ [ ! -d /etc/avahi/services ] || mount -t tmpfs tw-avahi /etc/avahi/services; } && "
                              "exec avahi-daemon --no-chroot --no-drop-root --no-rlimits -f " +
                              root + "/avahi.conf";
    // unshare without --fork runs sh in its own process, and exec then replaces sh with
    // avahi-daemon, so daemonPid is the daemon's pid.
    daemonPid = StartLogged({"unshare", "--mount", "--net", "sh", "-c", setUp}, root + "/avahi.log", {},
                            {{"DBUS_SYSTEM_BUS_ADDRESS", BusAddress()}});
    if (!LogSays(root + "/avahi.log", "Server startup complete", daemonPid)) {
        missing = "an avahi-daemon that starts in namespaces of its own (see " + root + "/avahi.log)";
        return false;
    }
    return true;
}

bool AvahiDaemon::PublishSmb(const std::vector<Service>& services)
{
    std::vector<std::string> logs;
    for (const Service& service : services) {
        // Numbered by the publishers started so far, so repeated calls keep distinct logs.
        logs.push_back(root + "/publish-" + std::to_string(publisherPids.size()) + ".log");
        publisherPids.push_back(
            StartLogged({"avahi-publish", "--service", "--host=" + service.host, service.name, "_smb._tcp", "445"},
                        logs.back(), {}, {{"DBUS_SYSTEM_BUS_ADDRESS", BusAddress()}}));
    }
    // This call's pids are the last logs.size() entries: with 2 earlier and 3 now, log i matches
    // publisherPids[2 + i].
    for (std::size_t i = 0; i < logs.size(); ++i) {
        if (!LogSays(logs[i], "Established", publisherPids[publisherPids.size() - logs.size() + i]))
            return false;
    }
    return true;
}

void RunWithSystemBus(const std::string& address, const std::function<void()>& check)
{
    // dbus_shutdown clears libdbus's shared state in the child before the address changes, so the
    // check's connections use the private bus.
    test_support::RunInChild([&] {
        dbus_shutdown();
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
        check();
    });
}
