// What a test does when the machine lacks something it needs (root, user namespaces, a
// tool): on a developer's machine it is skipped with a message naming what is missing;
// under CI (CI=true) it fails instead, so that no safety test silently drops out there.
#pragma once

#include <string>

namespace test_support {

// True when the environment says the tests run under CI (CI=true).
bool UnderCi();

// Ends nothing by itself: marks the running test skipped, or failed under CI, with
// "<test> could not run here: it needs <missing>". The caller returns right after.
void CannotRunHere(const std::string& missing);

} // namespace test_support

// Leaves the running test (skipped, or failed under CI) unless `available` holds.
#define TW_NEEDS(available, missing)                                                                                   \
    do {                                                                                                               \
        if (!(available)) {                                                                                            \
            ::test_support::CannotRunHere(missing);                                                                    \
            return;                                                                                                    \
        }                                                                                                              \
    } while (false)
