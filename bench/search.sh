#!/usr/bin/env bash
# The search worker against find and grep, in one run, on warm caches:
#   name search      search_bench TEXT           vs  find ROOT -iname '*TEXT*'
#   content search   search_bench TEXT contents  vs  grep -rliF TEXT over files of at most 1 MiB
# over a generated tree of 200,000 entries and over /usr/include. Three runs each,
# alternating; one line per case with both hit counts, the medians and ratio= ours / peer
# (lower is better; the goal is at most 1.0). find and grep run with LC_ALL=C, so they
# fold A-Z only, as the search does.
#
# Hit counts can differ for reasons of the search's own rules, never by chance:
#   - the search enters linked folders (each folder once per search), find and grep -r do not;
#   - a content search also lists files whose names hold the text (the texts below are
#     chosen so that no name does), and reads a file as lines (text after a NUL or 0x1A
#     byte in a line is not searched, grep searches it);
#   - find also tests the root itself.
# TARNWICK_BENCH_DIR chooses where the generated tree lives (default /tmp).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
bench_build search_bench
bench="$build/bench/search_bench"
work="${TARNWICK_BENCH_DIR:-${TMPDIR:-/tmp}}/tarnwick-search-bench"
runs=3
export TARNWICK_DRIVES="C=/"
export LC_ALL=C

make_tree "$work/tree" "$bench" make-tree "$work/tree" 200000

# Prints "HITS SECONDS" for a peer command whose output is one path per line.
timed_count() {
    local start end hits
    start=$(date +%s%N)
    hits=$("$@" | wc -l)
    end=$(date +%s%N)
    echo "$hits $(echo "scale=4; ($end - $start) / 1000000000" | bc)"
}

find_names() { find "$1" -iname "*$2*"; }
grep_contents() { find "$1" -type f -size -1025k -exec grep -liF -- "$2" {} + || true; }

measure() { # label root text mode(name|contents)
    local label="$1" root="$2" text="$3" mode="$4" ours=() theirs=() ourHits theirHits peer
    if [ "$mode" = name ]; then peer=find; else peer=grep; fi
    # Warm the caches for both before timing.
    "$bench" search "$root" "$text" ${mode/name/} >/dev/null
    if [ "$mode" = name ]; then find_names "$root" "$text" >/dev/null; else grep_contents "$root" "$text" >/dev/null; fi
    for _ in $(seq "$runs"); do
        read -r ourHits seconds < <("$bench" search "$root" "$text" ${mode/name/})
        ours+=("$seconds")
        if [ "$mode" = name ]; then
            read -r theirHits seconds < <(timed_count find_names "$root" "$text")
        else
            read -r theirHits seconds < <(timed_count grep_contents "$root" "$text")
        fi
        theirs+=("$seconds")
    done
    local a b
    a=$(median "${ours[@]}")
    b=$(median "${theirs[@]}")
    printf '%-44s ours=%ss hits=%s %s=%ss hits=%s ratio=%s\n' "$label" "$a" "$ourHits" "$peer" "$b" "$theirHits" \
        "$(echo "scale=2; $a / $b" | bc)"
}

measure "name search, 200,000 entries, 'quokka'" "$work/tree" quokka name
measure "content search, 200,000 entries, 'wombat'" "$work/tree" wombat contents
measure "name search, /usr/include, 'net'" /usr/include net name
measure "content search, /usr/include, 'pthread_mutex'" /usr/include pthread_mutex contents
