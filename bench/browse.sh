#!/usr/bin/env bash
# The file browser on 100,000 files: Navigate to the rows on show against the folder
# worker alone (goal: ratio at most 1.5), and sorting by name against LC_ALL=C sort -f
# (goal: ratio at most 1.0). Builds its executable when it is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
bench_build browse_bench
QT_QPA_PLATFORM=offscreen exec "$build/bench/browse_bench"
