#!/usr/bin/env bash
# The search worker against the standard tools and the fastest single-threaded ones, in
# one run, on warm caches:
#   name search      search_bench TEXT           vs  find ROOT -iname '*TEXT*'
#                                                vs  fdfind -j1 -uu -i -F TEXT ROOT
#   content search   search_bench TEXT contents  vs  grep -rliF TEXT over files of at most 1 MiB
#                                                vs  rg -j1 -l -i -F -uuu --max-filesize 1M TEXT ROOT
# over a generated tree of 200,000 entries and over /usr/include. TARNWICK_BENCH_RUNS
# runs each (default 3), taking turns at going first; one line per case and peer with
# both hit counts, the medians and ratio= ours / peer (lower is better; the goal is at
# most 1.0). Our time is the search alone, measured inside its process; a peer's runs
# from its start to its exit, a few milliseconds of start-up included. The peers run with
# LC_ALL=C, so find and grep fold A-Z only, as the search does. fd is installed as
# fdfind on Debian (package fd-find), rg comes with the package ripgrep.
#
# `bench/run search growth` runs the searches instead at 100,000 and at 1,000,000 entries
# (each tree made once and kept, about 4 GB for the larger one), and `bench/run search
# growth 10m` at 10,000,000 entries too, and prints for each step to ten times the size
# ratio= time(larger) / time(smaller), goal at most 11, the same ratio of processor
# time, and the peaks of memory, which should grow no faster than the entries. That takes
# several minutes, and as long again to make the trees the first time. The larger tree
# needs about 6 GB of page and inode cache; where less is free, its runs read from the
# disk and the ratio measures the disk (processor time grows less). On ext4 each file of
# the 10,000,000-entry tree takes a block of its own, 40 GB in all, more than the page
# cache of a 24 GiB machine holds; on a file system that keeps small files in their
# inodes the whole tree takes about 6 GB and stays cached, for example:
#   truncate -s 16G /var/tmp/search.img
#   mkfs.ext4 -O inline_data -I 512 -N 12800000 -m 0 /var/tmp/search.img
#   mount -o loop,noatime /var/tmp/search.img /mnt/search
#   TARNWICK_BENCH_DIR=/mnt/search bench/run search growth 10m
#
# Hit counts can differ for reasons of the search's own rules, never by chance:
#   - the search enters linked folders (each folder once per search), and none of the peers
#     does: in /usr/include the link clang/14.0.6/include leads to a folder that holds
#     netbsd_syscall_hooks.h, one more hit for 'net';
#   - a content search also lists files whose names hold the text (the texts below are
#     chosen so that no name does), and reads a file as lines of single bytes: text after a
#     NUL in its 128-byte piece of a line, or after a 0x1A byte, is not searched. grep and
#     rg -uuu search binary files whole and would find such text; the counts here agree,
#     so no file in these trees holds the text only there;
#   - no tool reads a file through a link to it: the search gives a link no size of its
#     own, find -type f leaves links out, and rg follows none without -L;
#   - fd and rg fold case by Unicode's rules (the Kelvin sign matches 'k', 'ä' matches
#     'Ä'), the search folds A-Z only; no name or text in these trees tells them apart;
#   - find also tests the root itself, which no name test here matches; fd, like the
#     search, matches the whole name of an item (not its path).
# TARNWICK_BENCH_DIR chooses where the generated trees live (default /tmp).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
bench_build search_bench
bench="$build/bench/search_bench"
work="${TARNWICK_BENCH_DIR:-${TMPDIR:-/tmp}}/tarnwick-search-bench"
runs="${TARNWICK_BENCH_RUNS:-3}"
fd_tool="$(command -v fdfind || command -v fd || echo fdfind)"
export TARNWICK_DRIVES="C=/"
export LC_ALL=C

# Prints "HITS SECONDS" for a peer command whose output is one path per line.
timed_count() {
    local start end hits
    start=$(date +%s%N)
    hits=$("$@" | wc -l)
    end=$(date +%s%N)
    echo "$hits $(echo "scale=4; ($end - $start) / 1000000000" | bc)"
}

find_names() { find "$1" -iname "*$2*"; }
fd_names() { "$fd_tool" -j1 -uu -i -F -- "$2" "$1"; }
grep_contents() { find "$1" -type f -size -1025k -exec grep -liF -- "$2" {} + || true; }
rg_contents() { rg -j1 -l -i -F -uuu --max-filesize 1M -- "$2" "$1" || true; }

ratio() { echo "scale=2; $1 / $2" | bc; }

# Each tool in turn, once per run, the one going first changing from run to run; then
# one line per peer.
measure() { # label root text mode(name|contents)
    local label="$1" root="$2" text="$3" mode="$4" hits seconds i k run ours theirs
    local -a flags=() tools times=("" "" "") counts=()
    if [ "$mode" = name ]; then tools=(ours find_names fd_names); else tools=(ours grep_contents rg_contents); fi
    [ "$mode" = contents ] && flags=(contents)
    # Warm the caches for all before timing.
    "$bench" search "$root" "$text" "${flags[@]}" >/dev/null
    for i in 1 2; do "${tools[$i]}" "$root" "$text" >/dev/null; done
    for run in $(seq "$runs"); do
        for k in 0 1 2; do
            i=$(((k + run) % 3))
            if [ "$i" = 0 ]; then
                read -r hits seconds _ < <("$bench" search "$root" "$text" "${flags[@]}")
            else
                read -r hits seconds < <(timed_count "${tools[$i]}" "$root" "$text")
            fi
            counts[i]=$hits
            times[i]+=" $seconds"
        done
    done
    # shellcheck disable=SC2086 # the times are words to split
    ours=$(median ${times[0]})
    for i in 1 2; do
        # shellcheck disable=SC2086
        theirs=$(median ${times[i]})
        printf '%-46s ours=%ss hits=%s %s=%ss hits=%s ratio=%s\n' "$label" "$ours" "${counts[0]}" \
            "${tools[$i]%_*}" "$theirs" "${counts[$i]}" "$(ratio "$ours" "$theirs")"
    done
}

# Our searches alone at each size of $sizes: the medians of time and of processor time,
# and the peaks of memory, the whole process's and the part the search added; for each
# step to ten times the size, ratio= the time at the larger over the time at the smaller,
# cpu_ratio= the same of processor time, user_ratio= the same of the processor time spent
# outside the kernel: the search's own work, apart from the kernel's, which grows faster
# per file once its cache of inodes no longer holds the tree.
growth() { # label text mode(name|contents)
    local label="$1" text="$2" mode="$3" size hits seconds peak added cpu user
    local previous="" previousCpu="" previousUser=""
    local -a flags=()
    [ "$mode" = contents ] && flags=(contents)
    for size in "${sizes[@]}"; do
        local tree="$work/growth-$size" times=() cpus=() users=() time_median cpu_median user_median
        "$bench" search "$tree" "$text" "${flags[@]}" >/dev/null
        for _ in $(seq "$runs"); do
            read -r hits seconds peak added cpu user < <("$bench" search "$tree" "$text" "${flags[@]}")
            times+=("$seconds")
            cpus+=("$cpu")
            users+=("$user")
        done
        time_median=$(median "${times[@]}")
        cpu_median=$(median "${cpus[@]}")
        user_median=$(median "${users[@]}")
        printf '%-38s entries=%s time=%ss cpu=%ss user=%ss hits=%s peak=%sKiB search=%sKiB runs=%s' \
            "$label" "$size" "$time_median" "$cpu_median" "$user_median" "$hits" "$peak" "$added" \
            "$(IFS=,; echo "${times[*]}")"
        if [ -n "$previous" ]; then
            printf ' ratio=%s cpu_ratio=%s user_ratio=%s' "$(ratio "$time_median" "$previous")" \
                "$(ratio "$cpu_median" "$previousCpu")" "$(ratio "$user_median" "$previousUser")"
        fi
        printf '\n'
        previous=$time_median previousCpu=$cpu_median previousUser=$user_median
    done
}

if [ "${1:-}" = growth ]; then
    sizes=(100000 1000000)
    # The step to 10,000,000 entries only when asked for: its tree takes 10,000,000
    # inodes, and about ten minutes to make the first time.
    [ "${2:-}" = 10m ] && sizes+=(10000000)
    for size in "${sizes[@]}"; do
        make_tree "$work/growth-$size" "$bench" make-tree "$work/growth-$size" "$size"
    done
    growth "growth, name search 'numbat'" numbat name
    growth "growth, content search 'numbat'" numbat contents
    exit 0
fi

make_tree "$work/tree" "$bench" make-tree "$work/tree" 200000
measure "name search, 200,000 entries, 'quokka'" "$work/tree" quokka name
measure "content search, 200,000 entries, 'wombat'" "$work/tree" wombat contents
measure "name search, /usr/include, 'net'" /usr/include net name
measure "content search, /usr/include, 'pthread_mutex'" /usr/include pthread_mutex contents
