#!/usr/bin/env bash
# Kills a copy, a move within a drive, a move to another file system and a delete (each
# with a file replaced and one skipped), and the settings files' writing at exit, at
# POINTS points each (default 200): before each call that changes a file, and at moments
# spread over the run. Every point is checked as the tests check their quick sample
# (tests/fileops/engine/file_op_kill_test.cpp, tests/state/settings_files_test.cpp); then the
# matrix of outcomes is printed, each point a letter in its order:
#   u untouched   p part done   d done (the run ended before the kill)
#   upper case: a hidden temporary file was left beside the files (never under a final
#   name). Settings: the digit is how many of the three files were new; all are whole.
# The whole matrix, point by point, stays in build/kill-matrix.tsv.
set -euo pipefail
cd "$(dirname "$0")/.."
points=${1:-200}
TARGETS="fileops_kill_tests settings_files_tests" bash scripts/build.sh
matrix=$PWD/build/kill-matrix.tsv
rm -f "$matrix"
status=0
export TARNWICK_KILL_POINTS=$points TARNWICK_KILL_MATRIX=$matrix
build/tests/fileops/engine/fileops_kill_tests || status=$?
build/tests/state/settings_files_tests --gtest_filter='*KilledWhileWriting*' || status=$?

awk -F'\t' '
    $3 == "the last call" { calls[$1] = substr($2, 6); next }
    {
        letter = "?"
        if ($3 ~ /^untouched/) letter = "u"
        else if ($3 ~ /^part done/) letter = "p"
        else if ($3 ~ /^done/) letter = "d"
        else if ($3 ~ /^[0-3] of 3 new/) letter = substr($3, 1, 1)
        if ($3 ~ /temporary/) letter = toupper(letter)
        kind = ($2 ~ /^call/) ? "calls" : "moments"
        if (!(($1, kind) in row)) { order[++n] = $1 SUBSEP kind }
        row[$1, kind] = row[$1, kind] letter
        count[$1]++
        tally[$1, $3]++
    }
    END {
        for (i = 1; i <= n; i++) {
            split(order[i], key, SUBSEP)
            printf "%-26s %-8s %s\n", key[1], key[2], row[key[1], key[2]]
        }
        print ""
        for (k in tally) {
            split(k, key, SUBSEP)
            printf "%-26s %4d x %s\n", key[1], tally[k], key[2]
        }
        for (op in count)
            printf "%-26s %4d points%s\n", op, count[op], (op in calls) ? " (" calls[op] " file-changing calls)" : ""
    }' "$matrix" | sort -s -k1,1
exit "$status"
