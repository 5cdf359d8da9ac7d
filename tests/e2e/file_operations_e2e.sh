#!/usr/bin/env bash
# Copy, move and delete in the real program under Xvfb, from the keyboard: a copy onto
# an existing file asks "File Replace" behind its progress window and replaces it; a cut
# file pasted twice moves once, then the second paste asks "Warning" about the source
# that is gone and Skip ends it; Delete asks "Confirm Delete" and removes the file.
# Usage: file_operations_e2e.sh TARNWICK_EXECUTABLE   (SCREENSHOT_DIR=... keeps screenshots)
set -euo pipefail

executable=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_common.sh"
start_xvfb
start_accessibility

install_program "$executable"
mkdir -p "$work/d/src" "$work/d/dst"
printf 'new\n' >"$work/d/src/a.txt"
printf 'moved\n' >"$work/d/src/b.txt"
printf 'old\n' >"$work/d/dst/a.txt"
export TARNWICK_DRIVES="C=$work/c;D=$work/d|Data"
start_program

# Waits for the question titled `title` to show `text`, and gives it the keyboard.
question() {
    local title=$1 text=$2
    wait_for shows "$title" "$text" || fail "no '$title' question showing '$text' ($(texts "$title"))"
    xdotool windowfocus --sync "$(xdotool search --name "^$title\$" | head -n1)"
}

# Copy onto an existing file: the question names the file, and while it waits the
# progress window shows up with the count of items in its title.
go_to 'D:\src' src
xdotool type --delay 50 a
xdotool key ctrl+c
go_to 'D:\dst' dst
xdotool key ctrl+v
question 'File Replace' 'The destination file already exists:'
shows 'File Replace' 'D:\dst\a.txt' || fail "the replace question does not name D:\\dst\\a.txt"
wait_for xdotool search --name '^Copying 1 item $' || fail "no progress window while the question waits"
sleep 0.3
shot_screen file-replace
xdotool key alt+r
wait_for grep -qx new "$work/d/dst/a.txt" || fail "Replace did not copy a.txt over the old one"
wait_for bash -c "! xdotool search --name '^Copying 1 item \$'" || fail "the progress window stayed open"

# Cut and paste moves; the same paste again finds no source and asks about it.
go_to 'D:\src' src
xdotool type --delay 50 b
xdotool key ctrl+x
go_to 'D:\dst' dst
xdotool key ctrl+v
wait_for test -f "$work/d/dst/b.txt" || fail "the cut file was not moved"
wait_for test ! -e "$work/d/src/b.txt" || fail "the moved file is still in its folder"
xdotool windowfocus --sync "$window"
xdotool key ctrl+v
question Warning 'There was a problem while trying to access:'
shows Warning 'D:\src\b.txt' || fail "the error question does not name D:\\src\\b.txt"
shot_screen file-error
xdotool key alt+s
wait_for bash -c "! xdotool search --name '^Warning\$'" || fail "Skip did not close the error question"
[[ $(cat "$work/d/dst/b.txt") == moved ]] || fail "the moved file changed"

# Delete asks first, then removes the selected file only.
xdotool windowfocus --sync "$window"
sleep 1 # the type-ahead text runs out
xdotool type --delay 50 a
xdotool key Delete
question 'Confirm Delete' 'Are you sure you want to permanently delete the selected item?'
shot_screen confirm-delete
xdotool key alt+y
wait_for test ! -e "$work/d/dst/a.txt" || fail "Yes did not delete a.txt"
[[ -f $work/d/dst/b.txt ]] || fail "the delete took b.txt too"

end_program
echo "PASS"
