/*
 * Starts Xvfb at most once per process and points the process at it. StartServer spawns the server
 * with the write end of a pipe as descriptor 3, and ReadDisplay reads the display number Xvfb
 * writes there. StartServer then sets DISPLAY and QT_QPA_PLATFORM, so an application object
 * created afterwards uses this server. serverPid is the shared state: it is nonzero only after a
 * successful spawn, and EndServer, registered with atexit, uses it to stop and reap the child.
 */
#include "x_server.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

namespace {

// Zero means there is no server for EndServer to stop.
pid_t serverPid = 0;

// Registered with atexit, so it runs as the process ends. Waiting after SIGTERM reaps the child,
// and resetting the id makes a second call do nothing.
void EndServer()
{
    if (serverPid > 0) {
        ::kill(serverPid, SIGTERM);
        ::waitpid(serverPid, nullptr, 0);
        serverPid = 0;
    }
}

// The display number Xvfb writes once it is ready; waits at most ten seconds.
bool ReadDisplay(int fd, std::string& display)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        // The 100 ms poll timeout returns control regularly, so the ten-second deadline is checked
        // even when Xvfb stays silent.
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[32];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A return of 0 means every writer has closed the pipe, so Xvfb ended without reporting a
        // display.
        if (got <= 0)
            return false;
        display.append(buffer, static_cast<std::size_t>(got));
        // The number may arrive in pieces, so it accumulates until the newline. For example, "9"
        // then "9\n" gives "99".
        if (display.find('\n') != std::string::npos) {
            display.erase(display.find('\n'));
            return !display.empty();
        }
    }
    return false;
}

bool StartServer()
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The -displayfd 3 argument below names this descriptor.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawnp takes non-const char* arguments, hence the writable arrays.
    char program[] = "Xvfb";
    char displayFd[] = "-displayfd";
    char three[] = "3";
    char screen[] = "-screen";
    char zero[] = "0";
    char size[] = "1024x768x24";
    char noTcp[] = "-nolisten";
    char tcp[] = "tcp";
    char* argv[] = {program, displayFd, three, screen, zero, size, noTcp, tcp, nullptr};
    const int spawned = ::posix_spawnp(&serverPid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string display;
    const bool ready = spawned == 0 && ReadDisplay(pipeEnds[0], display);
    ::close(pipeEnds[0]);
    // posix_spawnp may have written to serverPid even though it failed, so it is reset.
    if (spawned != 0) {
        serverPid = 0;
        return false;
    }
    // Registered even when no display was read, so a server that started but stayed silent is
    // still stopped.
    std::atexit(EndServer);
    if (!ready)
        return false;
    ::setenv("DISPLAY", (":" + display).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}

} // namespace

bool UsePrivateXServer()
{
    // The static local runs StartServer only on the first call, and a failure is not retried.
    static const bool started = StartServer();
    return started;
}

} // namespace test_support
