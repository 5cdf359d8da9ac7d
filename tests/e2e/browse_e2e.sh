#!/usr/bin/env bash
# Browsing in the real program under Xvfb: Enter opens a folder, Backspace, Alt+Right,
# Alt+Up and Alt+Home go back, forward, up and to Computer; clicks on the Size header
# sort by size with the folders first, then the other way round with the folders last;
# ticking "Show hidden files" in the preferences lists the hidden file after a refresh,
# and the settings file keeps the flag. The list's order and the dialog's check boxes
# are read through the accessibility bus.
# Usage: browse_e2e.sh TARNWICK_EXECUTABLE   (SCREENSHOT_DIR=... keeps screenshots)
set -euo pipefail

executable=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_common.sh"
start_xvfb
start_accessibility

install_program "$executable"
mkdir -p "$work/d/work/notes" "$work/d/work/pictures"
# A few common kinds of file, each of its own size.
files=(readme.txt tool.sh report.csv photo.png archive.zip)
size=10
for name in "${files[@]}"; do
    head -c "$size" /dev/zero >"$work/d/work/$name"
    size=$((size * 4))
done
chmod +x "$work/d/work/tool.sh"
printf 'x\n' >"$work/d/work/notes/inner.txt"
printf 'x\n' >"$work/d/work/.hidden"
export TARNWICK_DRIVES="C=$work/c;D=$work/d|Data"
start_program

titled() { [[ $(xdotool getwindowname "$window") == "$1" ]]; }
go_to 'D:\work' work
sleep 0.5
shot browser-icons

# Keys move through the places, each step seen in the window's title.
xdotool windowfocus --sync "$window"
xdotool type --delay 50 notes
xdotool key Return
wait_for titled notes || fail "Enter did not open notes"
for step in BackSpace:work alt+Right:notes alt+Up:work alt+Home:Computer alt+Left:work; do
    xdotool key "${step%%:*}"
    wait_for titled "${step#*:}" || fail "${step%%:*} did not show ${step#*:} (title: $(xdotool getwindowname "$window"))"
done

# Puts the names of the list's rows, in the order shown, in `rows`, and tells whether
# the files among them come in the order `files`.
rows=
files_in_order() {
    rows=$(texts work | sed -n 's/^ *list item: //p' | grep -xE 'notes|pictures|\.hidden|[a-z]+\.[a-z]+' | paste -sd' ')
    [[ $(tr ' ' '\n' <<<"$rows" | grep -vxE 'notes|pictures' | paste -sd' ') == "$1" ]]
}
xdotool key ctrl+2
wait_for shows work 'table column header: Size' || fail "no details view"
click_on work 'table column header: Size'
wait_for files_in_order 'readme.txt tool.sh report.csv photo.png archive.zip' ||
    fail "a click on Size did not sort by size, smallest first: $rows"
[[ $rows == 'notes pictures '* || $rows == 'pictures notes '* ]] || fail "the folders are not first: $rows"
click_on work 'table column header: Size'
wait_for files_in_order 'archive.zip photo.png report.csv tool.sh readme.txt' ||
    fail "a second click on Size did not put the largest first: $rows"
[[ $rows == *' notes pictures' || $rows == *' pictures notes' ]] || fail "the folders are not last: $rows"
shot browser-details

# Preferences: a click ticks "Show hidden files", Enter takes it, a refresh lists .hidden.
[[ $rows != *.hidden* ]] || fail "the hidden file is listed before it was asked for"
press_until F4 shows Preferences 'check box: Show hidden files' || fail "F4 did not open the preferences"
shows Preferences 'check box: Show hidden files [checked]' && fail "Show hidden files is ticked at first"
click_on Preferences 'check box: Show hidden files'
wait_for shows Preferences 'check box: Show hidden files [checked]' || fail "the click did not tick the box"
xdotool key Return
wait_for bash -c "! xdotool search --name '^Preferences\$'" || fail "Enter did not close the preferences"
xdotool windowfocus --sync "$window"
xdotool key F5
wait_for shows work 'list item: .hidden' || fail "the hidden file is not listed"

end_program
read -r mode _ _ _ hidden _ <"$work/c/app/settings"
[[ $mode == 1 && $hidden == 1 ]] || fail "the settings file holds $(cat "$work/c/app/settings")"
echo "PASS"
