#!/usr/bin/env bash
# The real program under Xvfb, driven from the keyboard: F2 renames a file keeping its
# extension, Ctrl+N and Ctrl+Shift+N create a folder and an empty file through the input
# box, Ctrl+D bookmarks the folder and Ctrl+Shift+B shows the organiser, which keeps the
# process running after the browser window has closed; once it closes too, the bookmarks
# file holds the new bookmark.
# Usage: item_commands_e2e.sh TARNWICK_EXECUTABLE   (SCREENSHOT_DIR=... keeps screenshots)
set -euo pipefail

executable=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_common.sh"
start_xvfb

install_program "$executable"
mkdir -p "$work/d/work"
printf 'draft\n' >"$work/d/work/draft.txt"
printf 'kept\n' >"$work/d/work/zz-other.txt"
export TARNWICK_DRIVES="C=$work/c;D=$work/d"
start_program

open_place 'D:\work' work || fail "typing D:\\work did not show the folder"
xdotool key ctrl+2
sleep 0.5

# Type-ahead selects draft.txt; F2 starts with "draft" selected, so typing replaces
# only the part before the extension.
xdotool type --delay 50 'dr'
sleep 0.3
xdotool key F2
sleep 0.5
shot rename-started
xdotool type --delay 20 'final'
xdotool key Return
wait_for test -f "$work/d/work/final.txt" || fail "F2 did not rename draft.txt to final.txt ($(ls "$work/d/work"))"
[[ ! -e $work/d/work/draft.txt && $(cat "$work/d/work/final.txt") == draft ]] || fail "the renamed file is not the old one"

# Ctrl+N: the "New Folder" box; the name is taken as typed, spaces and all.
press_until ctrl+n xdotool search --name '^New Folder$' || fail "Ctrl+N showed no New Folder box"
shot new-folder "$(xdotool search --name '^New Folder$' | head -n1)"
xdotool type --delay 20 'made here'
xdotool key Return
wait_for test -d "$work/d/work/made here" || fail "Ctrl+N made no folder ($(ls "$work/d/work"))"

press_until ctrl+shift+n xdotool search --name '^New File$' || fail "Ctrl+Shift+N showed no New File box"
xdotool type --delay 20 'empty.txt'
xdotool key Return
wait_for test -f "$work/d/work/empty.txt" || fail "Ctrl+Shift+N made no file"
[[ ! -s $work/d/work/empty.txt ]] || fail "the new file is not empty"

xdotool windowfocus --sync "$window"
sleep 0.5
shot after-create
xdotool key ctrl+d
sleep 0.3
xdotool key ctrl+shift+b
wait_for xdotool search --name '^Bookmarks$' || fail "Ctrl+Shift+B showed no organiser"
organiser=$(xdotool search --name '^Bookmarks$' | head -n1)
sleep 0.5
shot organiser "$organiser"

# The organiser is a window of its own: the process outlives the browser window.
python3 "$here/close_window.py" "$window"
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended while the organiser was open"
end_program

bookmarks=$work/c/app/bookmarks
cmp -s "$bookmarks" <(printf '5;D:\\work\\\r\n') || fail "the bookmarks file holds $(od -c "$bookmarks" | head -n3)"
echo "PASS"
