#!/usr/bin/env bash
# Configures and builds into ./build (Release with debug info). Arguments go to CMake
# (.ci/run adds -DTARNWICK_WERROR=ON); BUILD_DIR chooses another build folder and
# TARGETS (space-separated) what to build there. Uses ccache when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=${BUILD_DIR:-build}
launcher=()
if command -v ccache >/dev/null; then
    # Paths relative to the checkout, so that every clone of it shares the cache.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
targets=()
for target in ${TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
