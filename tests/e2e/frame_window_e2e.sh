#!/usr/bin/env bash
# The real program under Xvfb: it opens on Computer, an address typed with Ctrl+L shows
# that folder in the window title, and closing the window ends the process, which then
# writes its three settings files beside the executable, byte for byte, and never
# through a link planted where a temporary file might go.
# Usage: frame_window_e2e.sh TARNWICK_EXECUTABLE   (SCREENSHOT_DIR=... keeps screenshots)
set -euo pipefail

executable=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_common.sh"
start_xvfb

# Two drives of our own; the program lives in a folder on C:, where its settings go.
install_program "$executable"
mkdir -p "$work/d/work/notes"
printf 'one\n' >"$work/d/work/readme.txt"
printf 'two\n' >"$work/d/work/report.csv"
printf 'precious\n' >"$work/victim"
ln -s "$work/victim" "$work/c/app/settings.tmp"
export TARNWICK_DRIVES="C=$work/c;D=$work/d|Data"
start_program
shot computer-icons

open_place 'D:\work' work || fail "typing D:\\work did not show the folder (title: $(xdotool getwindowname "$window"))"
[[ $(xdotool getwindowname "$window") == work ]] || fail "the window's title is not work"
xdotool key ctrl+2
sleep 0.5
end_program

# Details view chosen, 800 by 600 (no window manager adds a frame), a 200-pixel tree.
expect_bytes() {
    local file=$work/c/app/$1 expected=$2
    [[ -f $file && ! -L $file ]] || fail "$1 was not written as a file of its own"
    cmp -s "$file" <(printf '%b' "$expected") || fail "$1 holds $(od -c "$file" | head -n3)"
}
expect_bytes settings '1 800 600 200 0 1 0 0 0 0\r\n'
expect_bytes recently-used '5;D:\\work\\\r\n'
expect_bytes bookmarks ''
[[ $(cat "$work/victim") == precious ]] || fail "the file behind the planted link was overwritten"
echo "PASS"
