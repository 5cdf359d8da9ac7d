# Sourced by the bench/*.sh scripts once they have set `here` (this folder). Not a
# benchmark itself, so it does not end in .sh, which bench/run lists as benchmarks.

# The one build folder of the benchmarks: build-bench/ in this checkout unless
# TARNWICK_BENCH_BUILD_DIR names another. It belongs to the checkout, so that benchmarks
# from several checkouts never share one CMake cache configured from whichever came first.
build="${TARNWICK_BENCH_BUILD_DIR:-$here/../build-bench}"

# bench_build TARGET: configures the build folder when it has no build yet (Release,
# without tests), then builds TARGET.
bench_build() {
    if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
        cmake -S "$here/.." -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF >/dev/null
    fi
    cmake --build "$build" --target "$1" >/dev/null
}

# median VALUE...: the middle one of the values, numerically.
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

# make_large FILE: 1 GiB of random bytes, made once and kept for later runs.
make_large() {
    if [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" != 1073741824 ]; then
        head -c 1073741824 /dev/urandom >"$1"
    fi
}

# make_tree DIR COMMAND...: runs COMMAND to generate DIR, unless an earlier run finished it.
make_tree() {
    local dir="$1"
    shift
    if [ ! -f "$dir/.complete" ]; then
        rm -rf "$dir"
        mkdir -p "$(dirname "$dir")"
        "$@"
        touch "$dir/.complete"
    fi
}
