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
# whose label contains TEXT. TARNWICK_BENCH_COLD=1 drops the staged sources from the page
# cache before each run, so that the copies read them from the disk.
#
# Each line also lists every run's time, and, where strace is installed, a line per side
# from one more run of each under strace -c -w: the wall time spent in the system calls of
# each phase (copy: copy_file_range, sendfile, read, write; flush: fdatasync, fsync,
# syncfs; verify: the looks at an item's state, the unchanged-source check among them;
# unlink: unlinkat, rmdir) and the number of calls.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
work="${TARNWICK_BENCH_DIR:-${TMPDIR:-/tmp}}/tarnwick-fileops-bench"
runs="${TARNWICK_BENCH_RUNS:-3}"
only="${TARNWICK_BENCH_ONLY:-}" # runs just the cases whose label contains it
cold="${TARNWICK_BENCH_COLD:-0}"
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

# phases SIDE COMMAND...: runs COMMAND once under strace -c -w and prints the wall time
# of its system calls by phase.
phases() {
    local side="$1" summary="$work/strace.summary"
    shift
    # A shell function (the peer of a move) runs in a shell of its own, whose few calls count as other.
    if declare -F "$1" >/dev/null; then set -- bash -c "$*"; fi
    strace -f -c -w -o "$summary" "$@" >/dev/null || { echo "failed: $*" >&2; exit 1; }
    awk -v side="$side" '
        $NF ~ /^(wait4|waitid)$/ { next } # a shell waiting for its children: their calls count
        $NF ~ /^(copy_file_range|sendfile|sendfile64|splice|read|write|pread64|pwrite64)$/ { phase = "copy" }
        $NF ~ /^(fdatasync|fsync|syncfs|sync|sync_file_range)$/ { phase = "flush" }
        $NF ~ /^(newfstatat|fstat|statx|lstat|stat)$/ { phase = "verify" }
        $NF ~ /^(unlinkat|unlink|rmdir)$/ { phase = "unlink" }
        $1 ~ /^[0-9.]+$/ && $NF != "total" {
            if (phase == "") phase = "other"
            seconds[phase] += $2; calls += $4; phase = ""
        }
        END {
            printf "    %-8s copy=%.3fs flush=%.3fs verify=%.3fs unlink=%.3fs other=%.3fs calls=%d\n",
                side, seconds["copy"], seconds["flush"], seconds["verify"], seconds["unlink"], seconds["other"], calls
        }' "$summary"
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
    printf '    runs: ours %s; %s %s\n' "${ours[*]}" "$peer" "${theirs[*]}"
    if command -v strace >/dev/null; then
        phases ours $ours_command
        "$prepare"
        phases "$peer" $theirs_command
        "$prepare"
    fi
}

output="$work/out"
staged="$work/staged"
# forget FILE...: drops the files' pages from the page cache when the run asks for a cold one.
forget() {
    [ "$cold" = 1 ] || return 0
    find "$@" -type f -exec python3 -c '
import os, sys
for path in sys.argv[1:]:
    fd = os.open(path, os.O_RDONLY)
    os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    os.close(fd)' {} +
}
clean_output() { rm -rf "$output" "$memory"/*; mkdir -p "$output"; sync; forget "$work/large" "$work/tree"; }
stage_large() { clean_output; rm -rf "$staged"; mkdir -p "$staged"; cp "$work/large" "$staged/large"; sync; forget "$staged"; }
stage_tree() { clean_output; rm -rf "$staged"; mkdir -p "$staged"; cp -r "$work/tree" "$staged/tree"; sync; forget "$staged"; }

measure "copy 1 GiB file" "cp" clean_output \
    "$bench copy $output $work/large" "cp $work/large $output/"
measure "copy 20000 files of 4 KiB" "cp-r" clean_output \
    "$bench copy $output $work/tree" "cp -r $work/tree $output/"
# Our move flushes the copy to the destination before the source goes, so that a crash
# never leaves the only copy in a cache: mv is timed with the same promise, sync -f after it.
move_and_flush() { mv "$1" "$2" && sync -f "$2"; }
export -f move_and_flush
measure "move 1 GiB file to tmpfs (peer: mv, then sync -f)" "mv+sync" stage_large \
    "$bench move $memory $staged/large" "move_and_flush $staged/large $memory/"
measure "move 20000 files to tmpfs (peer: mv, then sync -f)" "mv+sync" stage_tree \
    "$bench move $memory $staged/tree" "move_and_flush $staged/tree $memory/"
measure "delete 20000 files" "rm-rf" stage_tree \
    "$bench delete $staged/tree" "rm -rf $staged/tree"
rm -rf "$output" "$staged"
umount "$memory"
