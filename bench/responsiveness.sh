#!/usr/bin/env bash
# How long the window is out of reach while a file browser in details view lists a folder
# of 1,000,000 files, sorts it and shows it: the longest gap of a 10 ms timer that repaints
# the list, and of a key posted to it, with their 99th percentiles; prints `longest stall`
# with ratio= ours / 100 ms (the goal: at most 1.0, which a user does not notice as a
# freeze). `bench/run responsiveness 10m` also browses the 10,000,000-file folder.
# The folders are the ones `bench/run listing growth` lists, generated once and kept;
# TARNWICK_BENCH_DIR chooses where they live (default /tmp).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
bench_build responsiveness_bench
bench_build listing_bench
work="${TARNWICK_BENCH_DIR:-${TMPDIR:-/tmp}}/tarnwick-listing-bench"
sizes=(1000000)
[ "${1:-}" = 10m ] && sizes+=(10000000)
for files in "${sizes[@]}"; do
    make_tree "$work/$files" "$build/bench/listing_bench" make-folder "$work/$files/files" "$files"
    QT_QPA_PLATFORM=offscreen "$build/bench/responsiveness_bench" "$work/$files/files"
done
