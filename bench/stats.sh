#!/usr/bin/env bash
# The folder count behind the properties dialogs against `du -sb`, in one run, on warm
# caches, over a generated tree of 200,000 entries: three runs each, alternating, both
# timed as whole processes. Prints both totals, the medians, ratio= ours / du (lower is
# better; the goal is at most 1.0) and both peaks of memory.
#
# `bench/run stats growth` also counts trees of 100,000 and 1,000,000 entries (generated
# once and kept; the large one takes a few minutes the first time) and prints the time of
# the count itself, 1,000,000 / 100,000, as ratio= (at most 11 is linear), with the peak
# of memory at both sizes.
#
# The totals are compared as each tool defines them: du adds the sizes of the folders
# themselves, which the count leaves out (a folder has no size of its own there), so
# du's bytes less the folders' sizes must equal ours; du --inodes counts the root too.
# TARNWICK_BENCH_DIR chooses where the generated tree lives (default /tmp).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
bench_build stats_bench
bench="$build/bench/stats_bench"
work="${TARNWICK_BENCH_DIR:-${TMPDIR:-/tmp}}/tarnwick-stats-bench"
tree="$work/tree"
runs=3
export TARNWICK_DRIVES="C=/"
export LC_ALL=C

growth=no
[ "${1:-}" = growth ] && growth=yes
trees=("$tree")
[ $growth = yes ] && trees+=("$work/tree-100000" "$work/tree-1000000")
make_tree "$tree" "$bench" make-tree "$tree" 200000
if [ $growth = yes ]; then
    make_tree "$work/tree-100000" "$bench" make-tree "$work/tree-100000" 100000
    make_tree "$work/tree-1000000" "$bench" make-tree "$work/tree-1000000" 1000000
fi
# The marker is not part of the trees being measured.
for t in "${trees[@]}"; do rm -f "$t/.complete"; done
trap 'for t in "${trees[@]}"; do touch "$t/.complete"; done' EXIT

# Runs a command as a process of its own; prints its peak of memory in KiB.
peak_of() {
    local report peak
    report=$(mktemp)
    /usr/bin/time -f '%M' -o "$report" "$@" >/dev/null
    peak=$(cat "$report")
    rm -f "$report"
    echo "$peak"
}

ns() { date +%s%N; }

# Warm the caches for both before timing.
"$bench" count "$tree" >/dev/null
du -sb "$tree" >/dev/null

ours=() theirs=()
for _ in $(seq "$runs"); do
    start=$(ns)
    ourPeak=$(peak_of "$bench" count "$tree")
    end=$(ns)
    ours+=("$(echo "scale=4; ($end - $start) / 1000000000" | bc)")
    start=$(ns)
    duPeak=$(peak_of du -sb "$tree")
    end=$(ns)
    theirs+=("$(echo "scale=4; ($end - $start) / 1000000000" | bc)")
done

read -r ourBytes ourEntries _ _ < <("$bench" count "$tree")
duBytes=$(du -sb "$tree" | cut -f1)
folderBytes=$(find "$tree" -type d -printf '%s\n' | awk '{ s += $1 } END { printf "%d", s }')
duEntries=$(( $(du -s --inodes "$tree" | cut -f1) - 1 ))
duFileBytes=$(( duBytes - folderBytes ))
if [ "$ourBytes" = "$duFileBytes" ] && [ "$ourEntries" = "$duEntries" ]; then same=yes; else same=NO; fi

a=$(median "${ours[@]}")
b=$(median "${theirs[@]}")
echo "totals: ours bytes=$ourBytes entries=$ourEntries; du bytes=$duBytes less folders=$duFileBytes entries=$duEntries; same=$same"
echo "peak memory: ours=${ourPeak}KiB du=${duPeak}KiB"
printf '%-44s ours=%ss du=%ss ratio=%s\n' "count, 200,000 entries" "$a" "$b" "$(echo "scale=2; $a / $b" | bc)"

# count_growth DIR: the median seconds of the count itself over three runs, and its peak.
count_growth() {
    local seconds=() peak=0 line
    "$bench" count "$1" >/dev/null
    for _ in 1 2 3; do
        line=$("$bench" count "$1")
        seconds+=("$(echo "$line" | cut -d' ' -f3)")
        peak=$(echo "$line" | cut -d' ' -f4)
    done
    echo "$(median "${seconds[@]}") $peak"
}

if [ $growth = yes ]; then
    read -r small smallPeak < <(count_growth "$work/tree-100000")
    read -r large largePeak < <(count_growth "$work/tree-1000000")
    printf 'growth of count, 1,000,000 / 100,000 entries: ours=%ss / %ss, maxrss=%sKiB / %sKiB ratio=%s\n' \
        "$large" "$small" "$largePeak" "$smallPeak" "$(echo "scale=2; $large / $small" | bc)"
fi
