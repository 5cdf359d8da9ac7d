/*
 * Sets up and tears down the private secret service. Start checks for the tools and makes a
 * temporary folder with home, data, config and run subfolders. It then starts the session bus
 * there and gnome-keyring-daemon with its environment pointed into that folder, and polls the bus
 * until the daemon owns its name. Teardown stops the daemon, then the bus, then deletes the
 * folder.
 */
#include "secret_service.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/forked_check.h"
#include "support/logged_child.h"

namespace {

using test_support::AppearsSoon;
using test_support::StartLogged;
using test_support::StopChild;

using namespace std::chrono_literals;

} // namespace

SecretService::~SecretService()
{
    // The daemon is stopped before the bus it is connected to. root stays empty when Start never
    // reached mkdtemp, so no folder is removed then.
    StopChild(daemonPid);
    bus.Stop();
    if (!root.empty())
        std::system(("rm -rf '" + root + "'").c_str());
}

bool SecretService::Start(std::string& missing)
{
    if (std::system("{ command -v dbus-daemon && command -v dbus-send && command -v gnome-keyring-daemon; } "
                    ">/dev/null") != 0) {
        missing = "dbus-daemon, dbus-send and gnome-keyring-daemon (Debian packages dbus-daemon, dbus-bin and "
                  "gnome-keyring)";
        return false;
    }
    char folder[] = "/tmp/tw-secrets-XXXXXX";
    if (!::mkdtemp(folder)) {
        missing = "a temporary folder";
        return false;
    }
    root = folder;
    for (const char* sub : {"/home", "/data", "/config", "/run"})
        ::mkdir((root + sub).c_str(), 0700);
    if (!bus.Start(root, "session", missing))
        return false;
    // --unlock reads the login keyring's password and creates that keyring, unlocked, so
    // that storing asks no prompt of a user who is not there.
    daemonPid = StartLogged({"gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
                            root + "/keyring.log", "tarnwick-test",
                            {{"DBUS_SESSION_BUS_ADDRESS", BusAddress()},
                             {"HOME", root + "/home"},
                             {"XDG_DATA_HOME", root + "/data"},
                             {"XDG_CONFIG_HOME", root + "/config"},
                             {"XDG_RUNTIME_DIR", root + "/run"}});
    const std::string owned = "dbus-send --bus=" + BusAddress() +
                              " --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner "
                              "string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'";
    // The bus is asked up to 250 times, 20 ms apart (about five seconds), whether
    // org.freedesktop.secrets has an owner. The loop quits early once waitpid with WNOHANG returns
    // the daemon's pid, meaning it already exited.
    for (int i = 0; i < 250; ++i) {
        if (std::system(owned.c_str()) == 0)
            return true;
        if (::waitpid(daemonPid, nullptr, WNOHANG) == daemonPid)
            break;
        std::this_thread::sleep_for(20ms);
    }
    // The log path goes into the reason, so why the daemon failed can be read after the run.
    missing = "a gnome-keyring-daemon that starts on a private bus (see " + root + "/keyring.log)";
    return false;
}

void RunWithSessionBus(const std::string& address, const std::function<void()>& check)
{
    // setenv runs only in the child, so the test process keeps its own session bus address.
    test_support::RunInChild([&] {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        check();
    });
}
