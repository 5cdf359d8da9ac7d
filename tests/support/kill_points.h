// Killing a piece of work anywhere: it runs in a forked child that gets SIGKILL at a
// chosen point, as a crash, a power cut of the process or the user's kill would end it,
// so that a test can check what it left behind. A point is either the child's Nth system
// call that may change a file (the kill lands just before that call runs) or a moment
// after the work started.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test_support {

struct KillPoint {
    enum Kind { BeforeCall, AfterMicroseconds };
    Kind kind = BeforeCall;
    long value = 0;

    std::string Describe() const; // "call 17", "12000 us"
};

struct KilledRun {
    bool killed = false; // false: the work ran to its end first
    long calls = 0;      // the file-changing calls it had started by then
};

// Runs `work` in a forked child and kills it at `point`. For a call point the child is
// traced system call by system call (ptrace), so the point is exact; the count of a run
// that is never killed (value 0) is how many points the work has. The child ends with
// _exit and never returns here.
KilledRun RunAndKill(const std::function<void()>& work, KillPoint point);

// How long `work` takes in a forked child left alone, to spread moments over it.
long RunMicroseconds(const std::function<void()>& work);

// `wanted` points over a run of `calls` file-changing calls that takes `microseconds`
// left alone: before each call, or before calls spread evenly when there are more, and
// moments spread over the run, a quarter of the points at least, more when the run has
// fewer calls than points.
std::vector<KillPoint> KillPointsOver(long calls, long microseconds, int wanted);

// How many points a test takes: TARNWICK_KILL_POINTS when set (the long
// run of scripts/kill-anywhere.sh), otherwise `quick`, a sample for every test run.
int KillPointsWanted(int quick);

// Appends "<operation> <point> <outcome>" to the file TARNWICK_KILL_MATRIX names, when it
// names one, for the matrix the long run prints.
void RecordKillOutcome(const std::string& operation, const KillPoint& point, const std::string& outcome);

} // namespace test_support
