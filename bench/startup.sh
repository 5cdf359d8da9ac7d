#!/usr/bin/env bash
# The program from exec to its first browser window shown and painted, with a settings
# file, ten recently visited places and twenty bookmarks beside a copy of the executable,
# against a bare Qt Widgets program that shows one empty window (bare_window.cpp), in the
# same run on one Xvfb, alternating. Both are timed from outside by first_paint.c. Prints
# every start's painted moment, the medians of both moments and ratio= ours / bare of the
# painted one (lower is better; the goal is at most 1.25).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
for tool in Xvfb; do
    command -v "$tool" >/dev/null || { echo "startup: $tool is not installed" >&2; exit 1; }
done
bench_build tarnwick
bench_build bare_window
bench_build first_paint
# A start takes a tenth of a second and its painted moment swings with the X server's
# own timing, so each program is started fifteen times: a median of seven moved by 0.1.
runs=15

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A black root (-br): first_paint tells a painted window from the root behind it.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -br 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "startup: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM

# The program in a folder of its own, where it reads its settings files, on a drive C: of
# its own; configuration and runtime folders in the work folder.
app="$work/c/app"
mkdir -p "$app" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cp "$build/src/app/tarnwick" "$app/tarnwick"
export TARNWICK_DRIVES="C=$work/c" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
printf '0 800 600 200 0 1 0 0 0 0\r\n' >"$app/settings"
for i in $(seq 10); do
    mkdir -p "$work/c/recent$i"
    printf '5;C:\\recent%d\\\r\n' "$i"
done >"$app/recently-used"
for i in $(seq 20); do
    mkdir -p "$work/c/bookmark$i"
    printf '5;C:\\bookmark%d\\\r\n' "$i"
done >"$app/bookmarks"

# Warm caches for both first; then alternate.
"$build/bench/first_paint" "$app/tarnwick" >/dev/null
"$build/bench/first_paint" "$build/bench/bare_window" >/dev/null
oursShown=() oursPainted=() bareShown=() barePainted=()
for _ in $(seq "$runs"); do
    read -r shown painted < <("$build/bench/first_paint" "$app/tarnwick")
    oursShown+=("$shown") oursPainted+=("$painted")
    read -r shown painted < <("$build/bench/first_paint" "$build/bench/bare_window")
    bareShown+=("$shown") barePainted+=("$painted")
done

a=$(median "${oursPainted[@]}")
b=$(median "${barePainted[@]}")
echo "painted, every start: ours ${oursPainted[*]}"
echo "painted, every start: bare ${barePainted[*]}"
echo "shown: runs=$runs ours=$(median "${oursShown[@]}")s bare=$(median "${bareShown[@]}")s"
echo "start-up to the first window painted: runs=$runs ours=${a}s bare=${b}s ratio=$(echo "scale=2; $a / $b" | bc)"
