// What the benchmarks share: timing, medians, timing a peer tool, generated trees, and a
// window that takes the listings it is sent.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/file_list.h"
#include "platform/ui/window_messages.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs a peer tool from PATH with `env` as its environment and its output thrown away;
// the seconds from its start to its exit. A tool that cannot start ends the benchmark.
inline double TimePeer(std::vector<std::string> args, char* const* env)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env) != 0) {
        std::perror(argv[0]);
        std::exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = SecondsSince(start);
    posix_spawn_file_actions_destroy(&actions);
    return seconds;
}

// The tree the copy benchmarks share: `files` files of `size` bytes, 500 to a folder.
inline bool MakeTree(const std::string& root, int files, int size)
{
    const std::string block(static_cast<std::size_t>(size), 'x');
    ::mkdir(root.c_str(), 0755);
    for (int i = 0; i < files; ++i) {
        const std::string folder = root + "/d" + std::to_string(i / 500);
        if (i % 500 == 0)
            ::mkdir(folder.c_str(), 0755);
        const int fd = ::open((folder + "/f" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, block.data(), block.size()) != size)
            return false;
        ::close(fd);
    }
    return true;
}

// Stands in for a browser window: keeps the last listing handed over to it.
class ListTaker : public MessageTarget {
public:
    LRESULT HandleMessage(UINT, WPARAM, LPARAM lParam) override
    {
        list.reset(ParamPointer<FileList>(lParam));
        return 1;
    }
    std::unique_ptr<FileList> list;
};

} // namespace bench
