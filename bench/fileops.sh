#!/usr/bin/env bash
# FileOpWorker, as a progress window runs it, against the standard tools in one run:
# copying a 1 GiB file and a tree of 20,000 files of 4 KiB (cp, cp -r), moving both
# across devices from the disk to a tmpfs (mv, then sync -f on the destination, as our
# move flushes its copy before the source goes), and deleting the tree (rm -rf).
# TARNWICK_BENCH_RUNS runs each (default 3), taking turns at going first, with the
# inputs prepared and the disk synced outside the timings; one line per case with the
# median times and ratio= ours / theirs (lower is better). The tmpfs is mounted in a
# private mount namespace (unshare -Urm). TARNWICK_BENCH_DIR chooses where the data
# lives on disk (default $TMPDIR or /tmp); TARNWICK_BENCH_ONLY=TEXT runs only the cases
# whose label contains TEXT.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
work="${TARNWICK_BENCH_DIR:-${TMPDIR:-/tmp}}/tarnwick-fileops-bench"
runs="${TARNWICK_BENCH_RUNS:-3}"
only="${TARNWICK_BENCH_ONLY:-}" # runs just the cases whose label contains it
export TARNWICK_DRIVES="C=/"

if [ "${1:-}" != "--inside" ]; then
    bench_build fileops_bench
    mkdir -p "$work"
    make_large "$work/large"
    make_tree "$work/tree" "$build/bench/fileops_bench" make-tree "$work/tree" 20000 4096
    exec unshare -Urm bash "$0" --inside
fi

bench="$build/bench/fileops_bench"
memory="$work/memory"
mkdir -p "$memory"
mount -t tmpfs -o size=3g tmpfs "$memory"

seconds() { # command... : runs it and prints the elapsed seconds
    local start end
    start=$(date +%s%N)
    "$@" || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s%N)
    echo "scale=4; ($end - $start) / 1000000000" | bc
}

# Each case: a preparation run before every timing (untimed, then synced), our command
# and the peer's, both reading $input and writing to $output.
measure() { # label peer-name prepare ours theirs
    local label="$1" peer="$2" prepare="$3" ours_command="$4" theirs_command="$5" ours=() theirs=()
    [[ "$label" == *"$only"* ]] || return 0
    for run in $(seq "$runs"); do
        if (( run % 2 )); then
            "$prepare"; ours+=("$(seconds $ours_command)")
        fi
        "$prepare"; theirs+=("$(seconds $theirs_command)")
        if (( run % 2 == 0 )); then
            "$prepare"; ours+=("$(seconds $ours_command)")
        fi
    done
    "$prepare"
    local a b
    a=$(median "${ours[@]}")
    b=$(median "${theirs[@]}")
    printf '%-52s ours=%ss %s=%ss ratio=%s\n' "$label" "$a" "$peer" "$b" "$(echo "scale=2; $a / $b" | bc)"
}

output="$work/out"
staged="$work/staged"
clean_output() { rm -rf "$output" "$memory"/*; mkdir -p "$output"; sync; }
stage_large() { clean_output; rm -rf "$staged"; mkdir -p "$staged"; cp "$work/large" "$staged/large"; sync; }
stage_tree() { clean_output; rm -rf "$staged"; mkdir -p "$staged"; cp -r "$work/tree" "$staged/tree"; sync; }

measure "copy 1 GiB file" "cp" clean_output \
    "$bench copy $output $work/large" "cp $work/large $output/"
measure "copy 20000 files of 4 KiB" "cp-r" clean_output \
    "$bench copy $output $work/tree" "cp -r $work/tree $output/"
# Our move flushes the copy to the destination before the source goes, so that a crash
# never leaves the only copy in a cache: mv is timed with the same promise, sync -f after it.
move_and_flush() { mv "$1" "$2" && sync -f "$2"; }
measure "move 1 GiB file to tmpfs (peer: mv, then sync -f)" "mv+sync" stage_large \
    "$bench move $memory $staged/large" "move_and_flush $staged/large $memory/"
measure "move 20000 files to tmpfs (peer: mv, then sync -f)" "mv+sync" stage_tree \
    "$bench move $memory $staged/tree" "move_and_flush $staged/tree $memory/"
measure "delete 20000 files" "rm-rf" stage_tree \
    "$bench delete $staged/tree" "rm -rf $staged/tree"
rm -rf "$output" "$staged"
umount "$memory"
