#!/usr/bin/env bash
# Runs the tests of build folder $1 (further arguments go to ctest, such as -R NAME or
# -L EXECUTABLE), then names each check that could not run on this machine and why.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
status=0
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)" "$@" || status=$?
log=$build/Testing/Temporary/LastTest.log
if grep -q ' could not run here: ' "$log" 2>/dev/null; then
    echo "Checks that could not run here:"
    grep -h ' could not run here: ' "$log" | sort -u | sed 's/^/    /'
fi
exit "$status"
