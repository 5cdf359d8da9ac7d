/*
 * Runs a piece of work in a forked child and kills it with SIGKILL, either just before its Nth
 * file-changing system call or after a delay. For a call point the child stops itself under
 * PTRACE_TRACEME, and the parent steps every thread of it from syscall stop to syscall stop,
 * counting only the entries ChangesFiles accepts. For a time point the parent detaches and sleeps.
 * RunMicroseconds and KillPointsOver size a set of points from an unkilled run, and two
 * environment variables set how many points a test takes and where outcomes are logged.
 */
#include "support/kill_points.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace test_support {

namespace {

bool Opens(unsigned long flags)
{
    // Write access, creation or truncation counts; O_TMPFILE is compared as a whole mask because
    // it carries the O_DIRECTORY bit, so a read-only open of a folder does not match it.
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// The calls that may change what a file system holds: creating, writing, syncing,
// naming, linking, removing, changing attributes. A kill before any of them leaves the
// files as the call before it left them.
bool ChangesFiles(const __ptrace_syscall_info& info)
{
    // The arguments keep each call's own order: open has its flags second, openat third, after the
    // directory descriptor.
    switch (info.entry.nr) {
    case SYS_open:
        return Opens(info.entry.args[1]);
    case SYS_openat:
        return Opens(info.entry.args[2]);
    case SYS_creat:
    case SYS_write:
    case SYS_writev:
    case SYS_pwrite64:
    case SYS_pwritev:
    case SYS_pwritev2:
    case SYS_copy_file_range:
    case SYS_sendfile:
    case SYS_splice:
    case SYS_fsync:
    case SYS_fdatasync:
    case SYS_sync_file_range:
    case SYS_ftruncate:
    case SYS_truncate:
    case SYS_fallocate:
    case SYS_rename:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_link:
    case SYS_linkat:
    case SYS_unlink:
    case SYS_unlinkat:
    case SYS_mkdir:
    case SYS_mkdirat:
    case SYS_rmdir:
    case SYS_symlink:
    case SYS_symlinkat:
    case SYS_chmod:
    case SYS_fchmod:
    case SYS_fchmodat:
    case SYS_fchown:
    case SYS_fchownat:
    case SYS_utimensat:
    case SYS_setxattr:
    case SYS_lsetxattr:
    case SYS_fsetxattr:
    case SYS_removexattr:
    case SYS_fremovexattr:
        return true;
    default:
        return false;
    }
}

// Waits for the child and every thread of it to be gone.
void Reap(pid_t child)
{
    int status = 0;
    for (;;) {
        // Waiting on -1 with __WALL collects any child, thread or process, so the exits of other
        // traced threads are drained too; the loop ends once the main child has exited or been
        // killed, or once waitpid reports an error.
        const pid_t ended = ::waitpid(-1, &status, __WALL);
        if (ended < 0 && errno == EINTR)
            continue;
        if (ended < 0 || (ended == child && (WIFEXITED(status) || WIFSIGNALED(status))))
            return;
    }
}

KilledRun KillAtCall(pid_t child, long point)
{
    KilledRun run;
    // Thread ids seen so far; a stop from an id not in this set is the first stop of a new thread.
    std::set<pid_t> known{child};
    std::set<pid_t> inCall;
    // The thread to restart on the next pass, and the signal to hand it when it restarts.
    pid_t resume = child;
    int signal = 0;
    for (;;) {
        // ESRCH, a thread that has gone or is not stopped, does not end the run; any other failure
        // kills and reaps the child.
        if (::ptrace(PTRACE_SYSCALL, resume, nullptr, signal) != 0 && errno != ESRCH) {
            ADD_FAILURE() << "ptrace: " << std::strerror(errno);
            ::kill(child, SIGKILL);
            Reap(child);
            return run;
        }
        signal = 0;
        int status = 0;
        const pid_t stopped = ::waitpid(-1, &status, __WALL);
        if (stopped < 0) {
            if (errno == EINTR)
                continue;
            return run;
        }
        // When a thread other than the main child ends it is forgotten, and the main child is
        // restarted; that restart fails with ESRCH, and is ignored, when the main child is not
        // stopped.
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (stopped == child)
                return run;
            known.erase(stopped);
            resume = child;
            continue;
        }
        resume = stopped;
        if (!known.count(stopped)) {
            // A new thread starts with a stop of its own; it goes on like the others.
            known.insert(stopped);
            continue;
        }
        // With PTRACE_O_TRACESYSGOOD set, syscall stops report SIGTRAP|0x80, which sets them apart
        // from every other SIGTRAP stop.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            // Events (a thread started) go on; real signals are delivered.
            if (status >> 16 == 0 && WSTOPSIG(status) != SIGTRAP)
                signal = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        // Each call stops once at entry and once at exit; only entry stops are counted, so each
        // call counts once. A failed info query just skips the stop.
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, stopped, sizeof info, &info) <= 0 ||
            info.op != PTRACE_SYSCALL_INFO_ENTRY || !ChangesFiles(info))
            continue;
        // Counting starts at 1, so point 1 kills before the first file-changing call; point 0
        // never matches, so the run goes to its end with calls holding the total.
        ++run.calls;
        if (run.calls == point) {
            ::kill(child, SIGKILL);
            Reap(child);
            run.killed = true;
            return run;
        }
    }
}

} // namespace

std::string KillPoint::Describe() const
{
    return kind == BeforeCall ? "call " + std::to_string(value) : std::to_string(value) + " us";
}

KilledRun RunAndKill(const std::function<void()>& work, KillPoint point)
{
    // Flushing stdio before fork keeps buffered output from being written twice, once by each
    // process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return {};
    }
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        work();
        std::fflush(nullptr);
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, __WALL) < 0 && errno == EINTR) {
    }
    if (!WIFSTOPPED(status)) {
        ADD_FAILURE() << "the child did not stop to be traced";
        return {};
    }
    // For a moment point tracing ends at once and the child runs free; killed holds only when
    // SIGKILL is what ended it, not an exit that came first.
    if (point.kind == KillPoint::AfterMicroseconds) {
        ::ptrace(PTRACE_DETACH, child, nullptr, 0);
        ::usleep(static_cast<useconds_t>(point.value));
        KilledRun run;
        run.killed = ::kill(child, SIGKILL) == 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        run.killed = run.killed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        return run;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE);
    return KillAtCall(child, point.value);
}

long RunMicroseconds(const std::function<void()>& work)
{
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        std::fflush(nullptr);
        ::_exit(0);
    }
    int status = 0;
    // After a failed fork (child < 0) there is nothing to wait for, so only the elapsed time is
    // returned.
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count());
}

std::vector<KillPoint> KillPointsOver(long calls, long microseconds, int wanted)
{
    std::vector<KillPoint> points;
    // Example: 100 calls with 20 wanted gives kills before calls 5, 10, …, 100 (i*100/20), then
    // max(5, 0) = 5 moments at sixths of the run. With 8 calls it gives calls 1 to 8, then max(5,
    // 12) = 12 moments at thirteenths of the run. max(1L, …) keeps each value at least 1.
    const long atCalls = std::min<long>(calls, wanted);
    for (long i = 1; i <= atCalls; ++i)
        points.push_back({KillPoint::BeforeCall, atCalls == calls ? i : std::max(1L, i * calls / atCalls)});
    const long moments = std::max<long>(wanted / 4, wanted - atCalls);
    for (long i = 1; i <= moments; ++i)
        points.push_back({KillPoint::AfterMicroseconds, std::max(1L, i * microseconds / (moments + 1))});
    return points;
}

int KillPointsWanted(int quick)
{
    const char* wanted = std::getenv("TARNWICK_KILL_POINTS");
    // A value that is unset, zero, negative or not a number falls back to quick.
    return wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : quick;
}

void RecordKillOutcome(const std::string& operation, const KillPoint& point, const std::string& outcome)
{
    // When TARNWICK_KILL_MATRIX is unset or empty nothing is recorded; each call reopens the file
    // for appending, so lines from every call gather in one file.
    if (const char* matrix = std::getenv("TARNWICK_KILL_MATRIX"); matrix && matrix[0])
        std::ofstream(matrix, std::ios::app) << operation << '\t' << point.Describe() << '\t' << outcome << '\n';
}

} // namespace test_support
