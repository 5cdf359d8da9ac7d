#!/usr/bin/env bash
# The resident memory that browsing a folder of 1,000,000 files in details view adds to
# the program showing the drives, divided by the entries, against the floor of the names'
# own bytes plus 64 bytes per entry: prints `bytes per entry` with ratio= ours / floor
# (lower is better; the goal is at most 2.0) and the peak while the folder is listed. The
# folder is the one `bench/run listing growth` lists, generated once and kept;
# TARNWICK_BENCH_DIR chooses where it lives (default /tmp).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
bench_build memory_bench
bench_build listing_bench
work="${TARNWICK_BENCH_DIR:-${TMPDIR:-/tmp}}/tarnwick-listing-bench"
make_tree "$work/1000000" "$build/bench/listing_bench" make-folder "$work/1000000/files" 1000000
QT_QPA_PLATFORM=offscreen exec "$build/bench/memory_bench" "$work/1000000/files"
