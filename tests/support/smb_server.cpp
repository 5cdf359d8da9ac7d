/*
 * Runs a private smbd on a free loopback port for network tests. Start checks for root and the
 * tools, makes a temporary tree of shares and state folders, writes smb.conf and adds the running
 * user with the fixed password through smbpasswd. Launch then forks smbd and polls the port until
 * it accepts. Stop ends the process group of smbd and that of the samba-dcerpcd named by the pid
 * file under the state folder, and the destructor also removes the tree. SharedSmbServer keeps one
 * such server for the whole test process.
 */
#include "support/smb_server.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/net/smb/smb_backend.h"

namespace {

using namespace std::chrono_literals;

bool Accepts(unsigned short port)
{
    // A successful connect is the only sign that something listens; when the socket cannot be
    // made, connect fails and the port counts as not accepting.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Ends a process group we started (or that our server started), then waits for its leader.
void EndGroup(pid_t leader, bool ourChild)
{
    if (leader <= 0)
        return;
    ::kill(-leader, SIGTERM);
    ::kill(leader, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        // Our own child is reaped with waitpid; a process we did not start is only probed with
        // signal 0, which fails once it has gone. There are up to 100 rounds of 50 ms.
        if (ourChild ? ::waitpid(leader, nullptr, WNOHANG) == leader : ::kill(leader, 0) != 0)
            return;
        std::this_thread::sleep_for(50ms);
    }
    ::kill(-leader, SIGKILL);
    ::kill(leader, SIGKILL);
    if (ourChild)
        ::waitpid(leader, nullptr, 0);
}

pid_t PidFromFile(const std::string& path)
{
    std::ifstream in(path);
    long pid = -1;
    in >> pid;
    // A missing file, or text that is not a number, gives -1, which EndGroup ignores.
    return in ? static_cast<pid_t>(pid) : -1;
}

bool Run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

} // namespace

unsigned short FreeLoopbackPort()
{
    // Binding to port 0 lets the kernel pick a free port, which getsockname reads back before the
    // socket is closed.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

SmbServer::~SmbServer()
{
    Stop();
    // The whole temporary tree goes with the server, share contents included.
    if (!root.empty())
        Run("rm -rf '" + root + "'");
}

bool SmbServer::Start(std::string& missing)
{
    if (::geteuid() != 0) {
        missing = "root, to run smbd";
        return false;
    }
    if (!Run("command -v smbd >/dev/null && command -v smbpasswd >/dev/null")) {
        missing = "smbd and smbpasswd (Debian package samba)";
        return false;
    }
    // mkdtemp fills in the X's with a unique suffix and creates the folder with mode 0700; the
    // chmod below opens it to reading and traversal.
    char folder[] = "/tmp/tw-smb-XXXXXX";
    if (!::mkdtemp(folder)) {
        missing = "a temporary folder";
        return false;
    }
    root = folder;
    ::chmod(root.c_str(), 0755);
    for (const char* sub : {"pub", "priv", "state", "state/lock", "state/pid", "state/cache", "state/private",
                            "state/ncalrpc", "state/log"})
        ::mkdir((root + "/" + sub).c_str(), 0777);
    ::chmod((root + "/pub").c_str(), 0777);
    ::chmod((root + "/priv").c_str(), 0777);
    const passwd* account = ::getpwuid(::geteuid());
    // Without a passwd entry the user name falls back to root.
    user = account ? account->pw_name : "root";
    port = FreeLoopbackPort();
    config = root + "/smb.conf";
    std::ofstream out(config);
    // With map to guest = Bad User, pub takes unknown users as guests, while priv admits only the
    // named user.
    out << "[global]\n"
        << "  smb ports = " << port << "\n"
        << "  disable netbios = yes\n"
        << "  interfaces = 127.0.0.1\n"
        << "  bind interfaces only = yes\n"
        << "  lock directory = " << root << "/state/lock\n"
        << "  state directory = " << root << "/state/lock\n"
        << "  cache directory = " << root << "/state/cache\n"
        << "  pid directory = " << root << "/state/pid\n"
        << "  private dir = " << root << "/state/private\n"
        << "  ncalrpc dir = " << root << "/state/ncalrpc\n"
        << "  log file = " << root << "/state/log/%m.log\n"
        << "  passdb backend = tdbsam:" << root << "/state/private/passdb.tdb\n"
        << "  map to guest = Bad User\n"
        << "  server role = standalone server\n"
        << "  load printers = no\n"
        << "  printcap name = /dev/null\n"
        << "  disable spoolss = yes\n"
        << "[pub]\n  path = " << root << "/pub\n  guest ok = yes\n  read only = no\n  force user = " << user << "\n"
        << "[priv]\n  path = " << root << "/priv\n  valid users = " << user << "\n  read only = no\n";
    out.close();
    // With -s, smbpasswd reads the new password twice from standard input, and that is written
    // below; -c points it at the private configuration and its passdb.
    FILE* passwords = ::popen(("smbpasswd -c '" + config + "' -a -s " + user + " >/dev/null").c_str(), "w");
    if (!passwords) {
        missing = "smbpasswd";
        return false;
    }
    std::fprintf(passwords, "%s\n%s\n", password, password);
    // A nonzero pclose status means smbpasswd failed or could not run.
    if (::pclose(passwords) != 0) {
        missing = "an smbpasswd that accepts a private configuration";
        return false;
    }
    if (!Launch()) {
        missing = "an smbd that starts on loopback (see " + root + "/state/log)";
        return false;
    }
    return true;
}

bool SmbServer::Launch()
{
    // With -F smbd stays in the foreground, so this forked child is smbd itself, and its pid is
    // the one Stop ends.
    smbdPid = ::fork();
    if (smbdPid == 0) {
        const int log = ::open((root + "/state/log/smbd.out").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::dup2(log, 1);
        ::dup2(log, 2);
        ::execlp("smbd", "smbd", "-F", "-s", config.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The port gets up to 200 rounds of 50 ms to accept; an smbd that exits first is reaped and
    // reported at once.
    for (int i = 0; i < 200; ++i) {
        if (Accepts(port))
            return true;
        if (::waitpid(smbdPid, nullptr, WNOHANG) == smbdPid) {
            smbdPid = -1;
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    // On timeout smbdPid still names the child, so a later Stop can end it.
    return false;
}

bool SmbServer::Restart()
{
    // This reuses the root, config and port that Start set, so it only works after a successful
    // Start.
    return Launch();
}

void SmbServer::Stop()
{
    EndGroup(smbdPid, true);
    smbdPid = -1;
    if (!root.empty()) {
        // samba-dcerpcd is started by smbd, not here, so it is found through its pid file and only
        // probed, never reaped.
        const std::string pidFile = root + "/state/pid/samba-dcerpcd.pid";
        EndGroup(PidFromFile(pidFile), false);
        ::unlink(pidFile.c_str());
    }
}

ProcessSmbServer& SharedSmbServer()
{
    // Made once, on the first call, and put on the heap so the atexit handler can delete it; a
    // failed start is kept with missing set and is never retried.
    static ProcessSmbServer* const shared = [] {
        auto* s = new ProcessSmbServer;
        s->started = s->server.Start(s->missing);
        if (s->started) {
            ::setenv("TARNWICK_SMB_PORT", std::to_string(s->server.Port()).c_str(), 1);
            // Passwords are looked up in the secret service before anyone is asked; the
            // tests never reach the desktop's own (the keyring tests bring a private one).
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarnwick-test-bus", 1);
            RegisterSmbBackend();
        }
        // Stopped, and its folder removed, when the test process ends.
        std::atexit([] { delete &SharedSmbServer(); });
        return s;
    }();
    return *shared;
}
