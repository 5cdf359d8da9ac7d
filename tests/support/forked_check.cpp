/*
 * Runs test checks in forked children that first change their identity or mount namespace, and
 * carries their GoogleTest results back to the parent. RunForked is the core: it opens a pipe and
 * forks; in the child an enter step prepares things, the check runs, and a listener turns each
 * failure or skip into a record on the pipe. The parent then reads every record, reaps the child
 * and replays the records as its own results. The public Run functions differ only in the enter
 * step they pass. The other helpers run outside programs and mount tmpfs or ext4 loop images for
 * those checks.
 */
#include "support/forked_check.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/cannot_run_here.h"

namespace test_support {
namespace {

// The child reports to the parent through a pipe, one record per failure or missing
// capability: kind, file, line and message, separated by unit separators and ended by
// a record separator (neither occurs in test messages).
constexpr char kField = '\x1f';
constexpr char kRecord = '\x1e';
// 'F' is replayed as a failure at its file and line; 'M' is replayed through CannotRunHere and
// marks the check as not run.
constexpr char kFailure = 'F';
constexpr char kMissing = 'M';

void Send(int pipe, char kind, const char* file, int line, const std::string& message)
{
    // A null file becomes an empty field, which Replay shows as "(forked check)".
    const std::string record =
        std::string(1, kind) + kField + (file ? file : "") + kField + std::to_string(line) + kField + message + kRecord;
    // A write may take only part of the record, so the loop resumes after the bytes already sent.
    // An interrupted write is retried, and any other error drops the rest of the record.
    for (std::size_t sent = 0; sent < record.size();) {
        const ssize_t n = ::write(pipe, record.data() + sent, record.size() - sent);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

// Installed in the child only: passes each failure (and a skip, as something missing)
// to the parent instead of printing it.
class ReportToParent : public ::testing::EmptyTestEventListener {
public:
    explicit ReportToParent(int pipe) : pipe_(pipe) {}

    // Passing results send nothing; a skip carries only its message, while a failure keeps its
    // file and line.
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (result.skipped())
            Send(pipe_, kMissing, nullptr, 0, result.message());
        else if (result.failed())
            Send(pipe_, kFailure, result.file_name(), result.line_number(), result.message());
    }

private:
    int pipe_;
};

// Stops at end of file or on a read error. End of file comes only once every write end is closed,
// which is why RunForked closes its own copy before reading.
std::string ReadAll(int pipe)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipe, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// Replays the child's records in the calling test; false when something was missing.
bool Replay(const std::string& records)
{
    bool ran = true;
    std::string_view rest = records;
    while (!rest.empty()) {
        const std::size_t end = rest.find(kRecord);
        const std::string_view record = rest.substr(0, end);
        // After the last record separator, rest is empty and the loop stops. Trailing text with no
        // separator is still treated as one record.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Position 0 holds the one-character kind and position 1 its separator, so the file field
        // starts at 2 and runs to the next separator.
        const std::size_t fileEnd = record.find(kField, 2);
        const std::size_t lineEnd = record.find(kField, fileEnd + 1);
        if (record.size() < 2 || fileEnd == std::string_view::npos || lineEnd == std::string_view::npos) {
            ADD_FAILURE() << "garbled report from the child: " << record;
            continue;
        }
        const std::string file(record.substr(2, fileEnd - 2));
        // atoi gives 0 when the line field is not a number.
        const int line = std::atoi(std::string(record.substr(fileEnd + 1, lineEnd - fileEnd - 1)).c_str());
        const std::string message(record.substr(lineEnd + 1));
        // Each missing record calls CannotRunHere in the parent, so the parent test is skipped, or
        // failed under CI.
        if (record[0] == kMissing) {
            CannotRunHere(message);
            ran = false;
        } else {
            // As recorded in the child, without a second "Failed" heading.
            GTEST_MESSAGE_AT_(file.empty() ? "(forked check)" : file.c_str(), line, message.c_str(),
                              ::testing::TestPartResult::kNonFatalFailure);
        }
    }
    return ran;
}

// Runs `check` in a forked child after `enter`, which prepares the child and returns
// what is missing when it cannot. The child ends with _exit: no exit handlers of the
// test process (such as removing its scratch folder) run twice.
bool RunForked(const std::function<std::string()>& enter, const std::function<void()>& check)
{
    int pipe[2];
    // O_CLOEXEC keeps programs that the child execs from inheriting the write end. Such a program
    // could otherwise hold it open and delay the parent's end of file.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return false;
    }
    std::fflush(nullptr); // or the child would print the parent's pending output again
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        ::close(pipe[0]);
        ::close(pipe[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipe[0]);
        ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
        // Release hands the printer back to the caller, so it is deleted here. From then on, the
        // child's results reach the output only through the parent's replay.
        delete listeners.Release(listeners.default_result_printer());
        listeners.Append(new ReportToParent(pipe[1]));
        const std::string missing = enter();
        if (!missing.empty()) {
            // The check does not run at all when the enter step reports something missing.
            Send(pipe[1], kMissing, nullptr, 0, missing);
        } else {
            // Catching here lets a throwing check still reach the flush and _exit, and it turns
            // the exception into a replayed failure instead of a crashed child.
            try {
                check();
            } catch (const std::exception& error) {
                ADD_FAILURE() << "exception: " << error.what();
            } catch (...) {
                ADD_FAILURE() << "an exception that is not a std::exception";
            }
        }
        // _exit skips stdio's own flushing, so anything the child printed would be lost without
        // this call.
        std::fflush(nullptr);
        ::_exit(0);
    }
    ::close(pipe[1]);
    // The parent reads before it waits. A child that writes more than the pipe holds would block
    // forever if the parent waited first.
    const std::string records = ReadAll(pipe[0]);
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Only a missing record makes the result false. A crash or a nonzero exit fails the test but
    // still returns true.
    const bool ran = Replay(records);
    if (WIFSIGNALED(status))
        ADD_FAILURE() << "the child running the check died of signal " << WTERMSIG(status) << " ("
                      << strsignal(WTERMSIG(status)) << ")";
    else if (WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the child running the check exited with status " << WEXITSTATUS(status);
    return ran;
}

std::string Because(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

std::string BecomeNobody()
{
    // Groups and gid are dropped before the uid, because once the uid is nobody the process may no
    // longer change them.
    if (::setgroups(0, nullptr) != 0)
        return "a user without rights (" + Because("setgroups") + ")";
    if (::setresgid(kNobody, kNobody, kNobody) != 0)
        return "a user without rights (" + Because("setresgid to nobody") + ")";
    if (::setresuid(kNobody, kNobody, kNobody) != 0)
        return "a user without rights (" + Because("setresuid to nobody") + ")";
    return {};
}

bool WriteProcFile(const char* path, const std::string& text)
{
    // good() after the flush also catches a write the kernel refuses.
    std::ofstream file(path);
    file << text;
    file.flush();
    return file.good();
}

std::string EnterPrivateMounts()
{
    // The ids are read before unshare. Inside the new user namespace, before its maps exist, they
    // no longer read as the outer ids.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        // An unprivileged process must deny setgroups before it may write gid_map. The map "0 1000
        // 1" makes outer uid 1000 the namespace's root.
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "user namespaces (cannot write the id maps)";
    } else {
        // A child with a thread of its own (ThreadSanitizer starts one) cannot enter a
        // user namespace; root may mount in a mount namespace without one.
        const std::string missing = "user namespaces (" + Because("unshare") + ")";
        // The fallback is open only to root, which can unshare a mount namespace without a user
        // namespace.
        if (uid != 0 || ::unshare(CLONE_NEWNS) != 0)
            return missing;
    }
    // Nothing mounted here may show outside.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "user namespaces (" + Because("making / private") + ")";
    return {};
}

std::string EnterRootMounts()
{
    // With no user namespace, mounts here use the machine's root rights, which block-device mounts
    // need.
    if (::geteuid() != 0)
        return "root, to mount block devices";
    if (::unshare(CLONE_NEWNS) != 0)
        return "a mount namespace (" + Because("unshare") + ")";
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return "a mount namespace (" + Because("making / private") + ")";
    return {};
}

} // namespace

bool RunAsRootInPrivateMounts(const std::function<void()>& check)
{
    return RunForked(EnterRootMounts, check);
}

std::string EnterRootPrivateMounts()
{
    // Unlike RunAsRootInPrivateMounts there is no fork: the caller itself enters the namespace and
    // stays there.
    return EnterRootMounts();
}

bool RunProgram(const std::vector<std::string>& command, std::string* output)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& argument : command)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // 127 is the exit status when exec fails, so a missing program reads as a failure.
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    // When fork fails, the write end is already closed, so the read sees end of file at once and
    // child < 0 returns false here.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    // output is written only on success and is left untouched otherwise.
    if (output)
        *output = text;
    return true;
}

std::string LoopImagesMissing()
{
    if (::geteuid() != 0)
        return "root, to mount an image";
    // command -v is a shell builtin, hence sh -c. Its nonzero status for an unknown tool makes
    // RunProgram false, and the first lacking tool is named.
    for (const char* tool : {"mkfs.ext4", "e2label", "mount", "losetup"})
        if (!RunProgram({"sh", "-c", std::string("command -v ") + tool}))
            return std::string(tool) + " on PATH";
    if (::access("/dev/loop-control", R_OK | W_OK) != 0)
        return "loop devices (/dev/loop-control)";
    return {};
}

bool MountExt4Image(const std::string& image, const std::string& folder, const std::string& label)
{
    std::error_code ignored;
    // Errors are ignored here; a missing folder or file surfaces as mkfs or mount failing.
    std::filesystem::create_directories(folder, ignored);
    {
        // The scope closes the stream, leaving an empty file that resize_file grows to 8 << 20 =
        // 8388608 bytes.
        std::ofstream file(image, std::ios::binary | std::ios::trunc);
    }
    std::filesystem::resize_file(image, 8 << 20, ignored);
    // -F lets mkfs.ext4 format a regular file rather than a device, and -L sets the label.
    if (!RunProgram({"mkfs.ext4", "-q", "-F", "-L", label, image})) {
        ADD_FAILURE() << "mkfs.ext4 failed on " << image;
        return false;
    }
    if (!RunProgram({"mount", "-o", "loop", image, folder})) {
        ADD_FAILURE() << "mounting " << image << " at " << folder << " failed";
        return false;
    }
    return true;
}

bool RunInChild(const std::function<void()>& check)
{
    return RunForked([] { return std::string(); }, check);
}

bool RunWithoutRights(const std::function<void()>& check)
{
    // A non-root user runs the check in this process, so its failures are recorded directly
    // without a fork.
    if (::geteuid() != 0) {
        check();
        return true;
    }
    return RunForked(BecomeNobody, check);
}

bool RunInPrivateMounts(const std::function<void()>& check)
{
    return RunForked(EnterPrivateMounts, check);
}

bool RunWithTmpfs(const std::string& folder, const std::string& size, const std::function<void()>& check)
{
    // The tmpfs is mounted inside the child, so it disappears with the namespace. If the mount
    // fails, the failure is recorded and the check is skipped, but the result still reports that
    // the child ran.
    return RunInPrivateMounts([&] {
        if (MountTmpfs(folder, size))
            check();
    });
}

bool MountTmpfs(const std::string& folder, const std::string& size)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The size travels as mount data: "1m" becomes "size=1m".
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0)
        return true;
    ADD_FAILURE() << "mounting a tmpfs at " << folder << ": " << std::strerror(errno);
    return false;
}

} // namespace test_support
