#!/usr/bin/env bash
# The properties windows of the real program under Xvfb: Alt+Enter on a file, a folder,
# a selection and, with nothing selected in a drive's root, the drive opens the window
# titled "Properties of " and the name; so do the folder tree's menu and Alt+Enter in
# the search results. Each window closes with Escape, and the program still ends when
# its last window closes.
# Usage: properties_e2e.sh TARNWICK_EXECUTABLE   (SCREENSHOT_DIR=... keeps screenshots)
set -euo pipefail

executable=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_common.sh"
start_xvfb

install_program "$executable"
mkdir -p "$work/d/work/notes/deeper"
head -c 1000 /dev/zero >"$work/d/work/readme.txt"
head -c 12345 /dev/zero >"$work/d/work/notes/report.csv"
printf 'x\n' >"$work/d/work/notes/deeper/.hidden"
export TARNWICK_DRIVES="C=$work/c;D=$work/d|Data"
start_program
# Waits for the properties window titled `title`, photographs it, closes it with Escape.
expect_properties() {
    local title=$1 picture=$2 found
    wait_for xdotool search --name "^Properties of $title\$" || fail "no window titled 'Properties of $title'"
    found=$(xdotool search --name "^Properties of $title\$" | head -n1)
    sleep 0.8 # the count's totals show within a quarter of a second
    shot "$picture" "$found"
    xdotool windowfocus --sync "$found"
    xdotool key Escape
    wait_for bash -c "! xdotool search --name '^Properties of $title\$'" || fail "'Properties of $title' stayed open"
}

go_to 'D:\work' work
sleep 0.5
xdotool windowfocus --sync "$window"
# Type-ahead selects the row; Alt+Enter shows its properties.
xdotool type --delay 50 readme
xdotool key alt+Return
expect_properties readme.txt properties-file

xdotool windowfocus --sync "$window"
sleep 1 # the type-ahead text runs out
xdotool type --delay 50 notes
xdotool key alt+Return
expect_properties notes properties-folder

xdotool windowfocus --sync "$window"
xdotool key ctrl+a alt+Return
expect_properties '2 items' properties-multi

go_to 'D:\' 'D:'
sleep 0.5
xdotool windowfocus --sync "$window"
xdotool key alt+Return
expect_properties 'D: \[Data\]' properties-drive

# The tree: its menu on the drive node and on a folder node under it. The window sits at
# the screen's top left with its tree on the left: Computer is the first row, its drives
# follow once it is expanded, 18 pixels apart.
tree_menu() { # x y: opens the node's menu and takes Properties
    xdotool mousemove --window "$window" "$1" "$2" click 3
    sleep 0.5
    xdotool key r
}
xdotool mousemove --window "$window" 15 81 click 1 # expands Computer
sleep 1.5
shot tree-expanded
tree_menu 80 117
expect_properties 'D: \[Data\]' properties-tree-drive
xdotool mousemove --window "$window" 90 117 click 1 # selects D:
sleep 0.5
xdotool key Right # and expands it
sleep 1.5
shot tree-expanded-drive
tree_menu 90 135
expect_properties work properties-tree-folder

# The search results: Alt+Enter on the first hit, searched from D:\work, where selecting
# it in the tree took the browser. The tree, the active pane since its clicks, handles
# none of the browser's commands: a click on the list's empty part makes the browser the
# active pane again, as it would for a user.
wait_for xdotool search --name '^work$' || fail "selecting work in the tree did not show it"
xdotool mousemove --window "$window" 600 400 click 1
sleep 0.3
xdotool windowfocus --sync "$window"
xdotool key ctrl+k
sleep 0.3
xdotool type --delay 20 report
xdotool key Return
wait_for xdotool search --name '^Search results for report$' || fail "no search window"
results=$(xdotool search --name '^Search results for report$' | head -n1)
sleep 1.5
xdotool windowfocus --sync "$results"
xdotool key Down alt+Return
expect_properties report.csv properties-search-file
end_program
echo "PASS"
