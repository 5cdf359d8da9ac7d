/*
 * Starts helper processes with their output in a log file and their input fed through a pipe, then
 * stops them or waits on their log and files. StartLogged forks and execs. LogSays and AppearsSoon
 * poll every 20 ms for up to 250 rounds, and StopChild waits the same way for an exit after
 * SIGTERM before it falls back to SIGKILL.
 */
#include "support/logged_child.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

using namespace std::chrono_literals;

pid_t StartLogged(const std::vector<std::string>& argv, const std::string& log, const std::string& input,
                  const std::vector<std::pair<std::string, std::string>>& environment)
{
    int feed[2];
    // O_CLOEXEC keeps both pipe ends out of the exec'd program, except the read end that dup2
    // copies onto standard input.
    if (::pipe2(feed, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid != 0) {
        ::close(feed[0]);
        // The whole input goes in one write before returning, and closing the write end then gives
        // the child end of file; after a failed fork both ends are closed and -1 is returned.
        if (pid > 0 && !input.empty())
            (void)!::write(feed[1], input.data(), input.size());
        ::close(feed[1]);
        return pid;
    }
    // In the child only: output and errors both go to the log, which is truncated on each start.
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ::dup2(feed[0], 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    for (const auto& [name, value] : environment)
        ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

void StopChild(pid_t pid)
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

bool LogSays(const std::string& log, const std::string& text, pid_t pid)
{
    for (int i = 0; i < 250; ++i) {
        std::ifstream in(log);
        const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (said.find(text) != std::string::npos)
            return true;
        // A child that ends without writing the text stops the wait early; WNOHANG also reaps it.
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

bool AppearsSoon(const std::string& path)
{
    struct stat item {};
    for (int i = 0; i < 250; ++i) {
        if (::stat(path.c_str(), &item) == 0)
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

} // namespace test_support
