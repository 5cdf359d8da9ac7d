#!/usr/bin/env bash
# CopyFileExW against cp on one file system: a 1 GiB file (cp FILE) and a tree of 20,000
# files of 4 KiB (cp -r). TARNWICK_BENCH_RUNS runs each (default 5), taking turns at going
# first, the destination dropped and the disk synced between runs; one line per case with
# the median times and ratio= ours / cp (lower is better). TARNWICK_BENCH_DIR chooses
# where the data lives (default $TMPDIR or /tmp).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
bench_build copy_bench
bench="$build/bench/copy_bench"
work="${TARNWICK_BENCH_DIR:-${TMPDIR:-/tmp}}/tarnwick-copy-bench"
runs="${TARNWICK_BENCH_RUNS:-5}"
export TARNWICK_DRIVES="C=/"

mkdir -p "$work"
make_large "$work/large"
make_tree "$work/tree" "$bench" make-tree "$work/tree" 20000 4096
sync

seconds() { # command... : runs it and prints the elapsed seconds
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e9 }'
}

measure() { # label source cp-flags ours-mode
    local label="$1" source="$2" cpflags="$3" mode="$4" ours=() theirs=()
    for run in $(seq "$runs"); do
        if (( run % 2 )); then
            rm -rf "$work/out"; sync
            ours+=("$(seconds "$bench" "$mode" "$source" "$work/out")")
        fi
        rm -rf "$work/out"; sync
        theirs+=("$(seconds cp $cpflags "$source" "$work/out")")
        if (( run % 2 == 0 )); then
            rm -rf "$work/out"; sync
            ours+=("$(seconds "$bench" "$mode" "$source" "$work/out")")
        fi
    done
    rm -rf "$work/out"
    local a b
    a=$(median "${ours[@]}")
    b=$(median "${theirs[@]}")
    printf '%-28s ours=%ss cp=%ss ratio=%s\n' "$label" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
}

measure "copy 1 GiB file" "$work/large" "" file
measure "copy 20000 files of 4 KiB" "$work/tree" "-r" tree
