/*
 * Decides what happens to a test when the machine lacks something: it reads CI from the
 * environment, builds a message naming the running test, then fails the test or skips it.
 */
#include "support/cannot_run_here.h"

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace test_support {

bool UnderCi()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

void CannotRunHere(const std::string& missing)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test current_test_info is null, so the message names "a test".
    const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "a test";
    const std::string message = name + " could not run here: it needs " + missing;
    if (UnderCi())
        ADD_FAILURE() << message << " (CI=true: every check must run)";
    else
        GTEST_SKIP() << message;
}

} // namespace test_support
