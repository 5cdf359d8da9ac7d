/*
 * Runs avahi-daemon for tests on a private D-Bus system bus and a loopback-only network, kept
 * apart from any daemon the machine runs itself. Start checks for root and the needed tools, then
 * writes both configurations into a fresh temporary folder. It next starts dbus-daemon and waits
 * for its socket, then starts avahi-daemon in new mount and network namespaces and waits for its
 * startup line. PublishSmb adds one avahi-publish per service and waits until each is registered.
 * The destructor stops publishers, daemon and bus in that order and removes the folder.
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

namespace {

using namespace std::chrono_literals;

// Runs `argv` with its output in `log` and the private bus in its environment.
pid_t StartLogged(const std::vector<std::string>& argv, const std::string& log, const std::string& bus)
{
    // The parent gets the child's pid, or -1 if fork failed, and returns at once; only the child
    // runs on.
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // O_CLOEXEC closes this descriptor at exec, but the copies dup2 makes on 1 and 2 lack the
    // flag, so they survive as the program's stdout and stderr.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // execvp needs a null-terminated array; the pointers stay valid because argv outlives the
    // exec.
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// Sends SIGTERM, polls up to 100 × 20 ms = 2 s for the child to exit, then sends SIGKILL and reaps
// it with a blocking wait. A pid of 0 or -1 is skipped because kill would then signal a whole
// process group or every process.
void StopChild(int pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(20ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Waits up to five seconds for `text` in the file, while the process that writes it lives.
bool LogSays(const std::string& log, const std::string& text, int pid)
{
    // Up to 250 × 20 ms = 5 s. Each pass reopens and rereads the whole file, so text written since
    // the last pass is seen.
    for (int i = 0; i < 250; ++i) {
        std::ifstream in(log);
        const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (said.find(text) != std::string::npos)
            return true;
        // A writer that has exited is reaped here, and its log can no longer gain the text.
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

bool Exists(const std::string& path)
{
    struct stat item {};
    // True whenever stat succeeds, whatever kind of file the path names.
    return ::stat(path.c_str(), &item) == 0;
}

} // namespace

// Stops the processes in reverse order of start, since publishers and daemon talk over the bus.
AvahiDaemon::~AvahiDaemon()
{
    for (const int pid : publisherPids)
        StopChild(pid);
    StopChild(daemonPid);
    StopChild(busPid);
    if (!root.empty())
        std::system(("rm -rf '" + root + "'").c_str());
}

bool AvahiDaemon::Start(std::string& missing)
{
    if (::geteuid() != 0) {
        missing = "root, to give avahi-daemon namespaces of its own";
        return false;
    }
    // Each "command -v" is chained with &&, so any one missing tool makes the status non-zero.
    if (std::system("{ command -v avahi-daemon && command -v avahi-publish && command -v dbus-daemon && "
                    "command -v unshare && command -v ip; } >/dev/null") != 0) {
        missing = "avahi-daemon, avahi-publish, dbus-daemon, unshare and ip (Debian packages avahi-daemon, "
                  "avahi-utils, dbus-daemon, util-linux and iproute2)";
        return false;
    }
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array.
    char folder[] = "/tmp/tw-avahi-XXXXXX";
    if (!::mkdtemp(folder)) {
        missing = "a temporary folder";
        return false;
    }
    root = folder;
    // A system-type bus listening on a socket in the folder, with an allow-all policy so the
    // daemon and publishers can own names and send freely.
    std::ofstream(root + "/bus.conf")
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        << " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        << "<busconfig>\n  <type>system</type>\n  <listen>unix:path=" << root << "/bus</listen>\n"
        << "  <auth>EXTERNAL</auth>\n  <policy context=\"default\">\n    <allow user=\"*\"/>\n"
        << "    <allow own=\"*\"/>\n    <allow send_destination=\"*\"/>\n    <allow receive_sender=\"*\"/>\n"
        << "  </policy>\n</busconfig>\n";
    std::ofstream(root + "/avahi.conf") << "[server]\nhost-name=tw-avahi\ndomain-name=local\nuse-ipv4=yes\n"
                                        << "use-ipv6=no\nallow-interfaces=lo\nenable-dbus=yes\n"
                                        << "[wide-area]\nenable-wide-area=no\n"
                                        << "[publish]\npublish-workstation=no\npublish-hinfo=no\n";
    // --nofork keeps dbus-daemon in the forked process, so busPid is the daemon itself and
    // StopChild reaches it.
    busPid = StartLogged({"dbus-daemon", "--nofork", "--config-file=" + root + "/bus.conf"}, root + "/bus.log",
                         BusAddress());
    // The socket file appears once the bus listens; polls for up to 5 s.
    for (int i = 0; i < 250 && !Exists(root + "/bus"); ++i)
        std::this_thread::sleep_for(20ms);
    if (!Exists(root + "/bus")) {
        missing = "a dbus-daemon that starts on a private socket (see " + root + "/bus.log)";
        return false;
    }
    // Loopback alone, with multicast on, is the daemon's whole network; a private /run
    // keeps its pid file and socket apart from a daemon the machine may run.
    const std::string setUp = "ip link set lo up multicast on && mount -t tmpfs tw-avahi /run && "
                              "mkdir /run/avahi-daemon && "
                              "{ [ ! -d /etc/avahi/services ] || mount -t tmpfs tw-avahi /etc/avahi/services; } && "
                              "exec avahi-daemon --no-chroot --no-drop-root --no-rlimits -f " +
                              root + "/avahi.conf";
    // unshare without --fork runs sh in the same process, and the script's exec replaces sh with
    // avahi-daemon. daemonPid is therefore the daemon's own pid, and LogSays notices if it dies.
    daemonPid = StartLogged({"unshare", "--mount", "--net", "sh", "-c", setUp}, root + "/avahi.log", BusAddress());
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
        // Logs are numbered by the count of publishers so far, so a later call never overwrites an
        // earlier call's log.
        logs.push_back(root + "/publish-" + std::to_string(publisherPids.size()) + ".log");
        publisherPids.push_back(
            StartLogged({"avahi-publish", "--service", "--host=" + service.host, service.name, "_smb._tcp", "445"},
                        logs.back(), BusAddress()));
    }
    for (std::size_t i = 0; i < logs.size(); ++i) {
        // This call's publishers are the last logs.size() pids: with 2 earlier and 3 now, log i
        // matches publisherPids[2 + i].
        if (!LogSays(logs[i], "Established", publisherPids[publisherPids.size() - logs.size() + i]))
            return false;
    }
    return true;
}

// Runs check in a child process; dbus_shutdown drops libdbus's shared state there, so a later
// system-bus connection reads the new address.
void RunWithSystemBus(const std::string& address, const std::function<void()>& check)
{
    test_support::RunInChild([&] {
        dbus_shutdown();
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
        check();
    });
}
