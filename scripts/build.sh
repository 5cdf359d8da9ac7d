#!/usr/bin/env bash
# Configures and builds with a preset of CMakePresets.json: PRESET is release (the
# default, into ./build), asan (./build-asan) or tsan (./build-tsan). Arguments go to
# CMake (.ci/run adds -DTARNWICK_WERROR=ON); TARGETS (space-separated) chooses what to
# build. Uses ccache when it is installed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
preset=${PRESET:-release}
source scripts/ccache.bash
cmake --preset "$preset" "${launcher[@]}" "$@" >/dev/null
targets=()
for target in ${TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build --preset "$preset" --parallel "$(nproc)" "${targets[@]}"
