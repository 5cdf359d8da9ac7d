#!/usr/bin/env bash
# The folder worker against `ls -l -U` on 100,000 files: prints ratio= (ours / ls, lower
# is better) and our peak memory. Builds its executable when it is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${TARNWICK_BUILD_DIR:-$here/../build}"
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target listing_bench >/dev/null
QT_QPA_PLATFORM=offscreen exec "$build/bench/listing_bench"
