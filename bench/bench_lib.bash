# Sourced by the bench/*.sh scripts once they have set `here` (this folder). Not a
# benchmark itself, so it does not end in .sh, which bench/run lists as benchmarks.

build="${TARNWICK_BUILD_DIR:-$here/../build}"

# bench_build TARGET [CMAKE-ARGS...]: configures the build folder when it has no build
# yet (a Release build without tests unless told otherwise), then builds TARGET.
bench_build() {
    local target="$1"
    shift
    if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
        if [ $# -eq 0 ]; then set -- -DCMAKE_BUILD_TYPE=Release -DTARNWICK_TESTS=OFF; fi
        cmake -S "$here/.." -B "$build" -G Ninja "$@" >/dev/null
    fi
    cmake --build "$build" --target "$target" >/dev/null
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
