#!/usr/bin/env bash
# The file browser on 100,000 files: Navigate to the rows on show against the folder
# worker alone (goal: ratio at most 1.5), and sorting by name against LC_ALL=C sort -f
# (goal: ratio at most 1.0). Builds its executable when it is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${TARNWICK_BUILD_DIR:-$here/../build}"
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target browse_bench >/dev/null
QT_QPA_PLATFORM=offscreen exec "$build/bench/browse_bench"
