#!/usr/bin/env bash
# The folder worker on 100,000 files against `ls -l -U` and against the floor of any
# listing (getdents64 and one statx per entry, listing_floor.c): prints ratio= (ours /
# peer, lower is better) for each and our memory per record.
#
# `bench/run listing growth` also lists 1,000,000 files and prints time(1,000,000) /
# time(100,000) as ratio= (at most 11 is linear) and the memory per record at both sizes;
# `bench/run listing growth 10m` also lists 10,000,000 files and prints the next step.
# The folders are generated once and kept (the large one takes a few minutes the first
# time); TARNWICK_BENCH_DIR chooses where they live (default /tmp).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
bench_build listing_bench
bench="$build/bench/listing_bench"
work="${TARNWICK_BENCH_DIR:-${TMPDIR:-/tmp}}/tarnwick-listing-bench"
export QT_QPA_PLATFORM=offscreen

# list_folder FILES RUNS: lists the generated folder of FILES files; its lines go to the
# output and to $work/FILES.out.
list_folder() {
    make_tree "$work/$1" "$bench" make-folder "$work/$1/files" "$1"
    "$bench" measure "$work/$1/files" "$1" "$2" | tee "$work/$1.out"
}

# field FILE NAME: the value of NAME= in the first line of FILE.
field() { sed -n "1s/.* $2=\([0-9.]*\).*/\1/p" "$1"; }
per_record() { sed -n 's/.*per record \([0-9]*\) bytes.*/\1/p' "$1"; }
floor_time() { sed -n 's/.* floor=\([0-9.]*\)s.*/\1/p' "$1"; }

# step SMALL LARGE: one line for the growth of the listing from SMALL to LARGE files.
step() {
    local small large smallFloor largeFloor
    small=$(field "$work/$1.out" ours)
    large=$(field "$work/$2.out" ours)
    # The floor's own growth tells what the file system adds: a folder of a million
    # entries costs more per entry to read and to look up in, whoever reads it.
    smallFloor=$(floor_time "$work/$1.out")
    largeFloor=$(floor_time "$work/$2.out")
    printf 'growth of listing, %s / %s files: ours=%ss / %ss, bytes per record %s / %s, the floor grew %s times ratio=%s\n' \
        "$2" "$1" "$large" "$small" "$(per_record "$work/$2.out")" "$(per_record "$work/$1.out")" \
        "$(echo "scale=2; $largeFloor / $smallFloor" | bc)" "$(echo "scale=2; $large / $small" | bc)"
}

list_folder 100000 7
if [ "${1:-}" = growth ]; then
    list_folder 1000000 3
    step 100000 1000000
    # 10,000,000 files only when asked for: about 1 GiB of inodes, kept once made.
    if [ "${2:-}" = 10m ]; then
        list_folder 10000000 1
        step 1000000 10000000
    fi
fi
