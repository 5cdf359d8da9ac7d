#!/usr/bin/env bash
# Builds the tests under sanitizers with the asan or tsan preset, each in a build folder
# of its own, and runs them; any report fails the run.
#   address: AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer over the
#            whole suite (build-asan)
#   thread:  ThreadSanitizer over the engine, listing, kernel and network tests
#            (build-tsan), whose threads share data without going through Qt
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
case ${1:-} in
address)
    export PRESET=asan
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=print_stacktrace=1
    # Leaks inside system libraries only; never one of ours.
    export LSAN_OPTIONS=suppressions=$here/tests/support/system-leaks.supp:print_suppressions=0
    bash scripts/build.sh
    bash scripts/run-tests.sh build-asan -E '^e2e_'
    ;;
thread)
    tests=(fileops_engine_tests fileops_no_loss_tests search_engine_tests listing_tests platform_kernel_tests
        platform_net_tests)
    export PRESET=tsan TARGETS="${tests[*]}"
    # Qt is not instrumented: its own locks are invisible, so what it does inside
    # cannot be judged; every access from our code still is.
    # What the network libraries do inside themselves is suppressed, and only that.
    export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1:suppressions=$here/tests/support/network-libraries-threads.supp
    bash scripts/build.sh
    bash scripts/run-tests.sh build-tsan -L "^($(IFS='|'; echo "${tests[*]}"))\$"
    ;;
*)
    echo "usage: $0 address|thread" >&2
    exit 2
    ;;
esac
