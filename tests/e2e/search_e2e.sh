#!/usr/bin/env bash
# Searching in the real program under Xvfb: a second start with -sneedle hands the
# switch to the running program, whose "Search" dialog looks in every drive with file
# contents on and finds names and contents alike (not a file over 1 MiB); F1 in its
# results shows the help on searching; the browser's search box, names only, finds
# fewer. What the windows show is read through the accessibility bus.
# Usage: search_e2e.sh TARNWICK_EXECUTABLE HELP_FILE   (SCREENSHOT_DIR=... keeps screenshots)
set -euo pipefail

executable=$1
help_file=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_common.sh"
start_xvfb
start_accessibility

install_program "$executable"
mkdir -p "$work/d/data/sub" "$work/d/data/needles"
printf 'x\n' >"$work/d/data/needle-name.txt"
printf 'a needle here\n' >"$work/d/data/notes.txt"
printf 'one\nA NEEDLE IN CAPITALS\n' >"$work/d/data/sub/deep.md"
printf 'nothing to see\n' >"$work/d/data/other.txt"
head -c 1048577 <(yes needle) >"$work/d/data/large.log"
cp "$help_file" "$work/c/app/tarnwick.CHM"
export TARNWICK_DRIVES="C=$work/c;D=$work/d|Data"
start_program
go_to 'D:\data' data

# The hand-over: the second process ends at once, the first shows the dialog.
(cd "$work" && timeout 20 "$work/c/app/tarnwick" -sneedle) >"$work/second.log" 2>&1 ||
    fail "the second start failed ($(cat "$work/second.log"))"
wait_for xdotool search --pid "$app_pid" --name '^Search$' || fail "the running program showed no Search dialog"
wait_for shows Search 'check box: Search file contents [checked]' || fail "the Search dialog: $(texts Search)"
dialog=$(texts Search)
grep -qx '  text: needle' <<<"$dialog" || fail "Search for: is not needle ($dialog)"
grep -qx '  text: C:|D:' <<<"$dialog" || fail "Look in: is not every drive ($dialog)"
xdotool windowfocus --sync "$(xdotool search --name '^Search$' | head -n1)"
xdotool key Return

results='Search results for needle'
wait_for shows "$results" 'Search complete. ' || fail "the search did not complete ($(texts "$results"))"
found=$(texts "$results")
grep -qF 'label: Search complete. 4 items found.' <<<"$found" || fail "not 4 items found: $found"
for name in needle-name.txt needles notes.txt deep.md; do
    grep -qx "          list item: $name" <<<"$found" || fail "$name was not found: $found"
done
searched=$(xdotool search --name "^$results\$" | head -n1)
sleep 0.3
shot search-results "$searched"

# F1 in a search window opens the help on searching.
window=$searched press_until F1 shows 'Tarnwick Help' 'Search windows' || fail "F1 did not show the help on searching ($(texts 'Tarnwick Help'))"
python3 "$here/close_window.py" "$(xdotool search --name '^Tarnwick Help$' | head -n1)"
python3 "$here/close_window.py" "$searched"
wait_for bash -c "! xdotool search --name '^$results\$'" || fail "the results window stayed open"

# The search box looks at names only, in the folder on show.
xdotool windowfocus --sync "$window"
xdotool key ctrl+k
sleep 0.3
xdotool type --delay 20 needle
xdotool key Return
wait_for shows "$results" 'Search complete. ' || fail "the search box's search did not complete"
found=$(texts "$results")
grep -qF 'label: Search complete. 2 items found.' <<<"$found" || fail "not 2 items found by name: $found"
grep -qx '          list item: notes.txt' <<<"$found" && fail "the search box looked into contents: $found"

end_program
echo "PASS"
