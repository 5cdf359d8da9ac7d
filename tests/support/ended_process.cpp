/*
 * Gives tests the id of a child that has been forked and reaped, and the temporary file name built
 * from a process id and a counter.
 */
#include "ended_process.h"

#include <cstdio>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

pid_t EndedProcessId()
{
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    EXPECT_GT(ended, 0);
    EXPECT_EQ(::waitpid(ended, nullptr, 0), ended);
    return ended;
}

std::string TemporaryNameOf(pid_t process, unsigned count)
{
    char name[48];
    // Both numbers are written in lowercase hex: process 255 with count 3 gives ".tw-ff-3.part".
    std::snprintf(name, sizeof name, ".tw-%x-%x.part", static_cast<unsigned>(process), count);
    return name;
}

} // namespace test_support
