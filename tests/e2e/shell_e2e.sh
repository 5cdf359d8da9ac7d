#!/usr/bin/env bash
# The real program under Xvfb as a user starts it: two places give two windows; a second
# start with a place opens it in the first process and ends at once with status 0,
# leaving the settings files untouched, and one that the program does not answer says
# so and fails; F1 opens the help window and F4 the preferences;
# -sreport opens the "Search" dialog and no browser window.
# Usage: shell_e2e.sh TARNWICK_EXECUTABLE HELP_FILE   (SCREENSHOT_DIR=... keeps screenshots)
set -euo pipefail

executable=$1
help_file=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_common.sh"
start_xvfb

# Visible windows whose whole title is $1.
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
count_named() { windows_named "$1" | grep -c . || true; }
# Whether exactly $2 visible windows have the title $1; for wait_for, which runs it anew.
count_is() { [[ $(count_named "$1") == "$2" ]]; }

install_program "$executable"
mkdir -p "$work/d/Work" "$work/d/Notes" "$work/d/Other"
for folder in Work Notes Other; do printf 'x\n' >"$work/d/$folder/readme.txt"; done
cp "$help_file" "$work/c/app/tarnwick.CHM"
# Settings of a run before; the first process reads them at start and writes them only
# at its end, and a later start must not touch them at all.
printf '0 800 600 200 0 1 0 0 0 0\r\n' >"$work/c/app/settings"
printf '5;D:\\Notes\\\r\n' >"$work/c/app/recently-used"
printf '5;D:\\Work\\\r\n' >"$work/c/app/bookmarks"
export TARNWICK_DRIVES="C=$work/c;D=$work/d|Data"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Two places: two windows.
(cd "$work" && exec "$work/c/app/tarnwick" 'D:\Work' 'D:\Notes') >"$work/app.log" 2>&1 &
app_pid=$!
wait_for count_is Work 1 || fail "no window titled Work"
wait_for count_is Notes 1 || fail "no window titled Notes"
[[ $(count_named Computer) == 0 ]] || fail "a window on Computer opened as well"
[[ -S $work/runtime/tarnwick/instance-_${DISPLAY#:} ]] || fail "no socket of the running program"

# A second start hands its place over and ends at once, touching no settings file.
before=$(cd "$work/c/app" && stat -c '%n %s %Y' settings recently-used bookmarks && md5sum settings recently-used bookmarks)
status=0
(cd "$work" && timeout 20 "$work/c/app/tarnwick" 'D:\Other') >"$work/second.log" 2>&1 || status=$?
[[ $status == 0 ]] || fail "the second start ended with status $status ($(cat "$work/second.log"))"
wait_for count_is Other 1 || fail "the handed-over place did not open"
xdotool search --pid "$app_pid" --name '^Other$' >/dev/null || fail "the window on Other is not the first process's"
after=$(cd "$work/c/app" && stat -c '%n %s %Y' settings recently-used bookmarks && md5sum settings recently-used bookmarks)
[[ $before == "$after" ]] || fail "the second start touched the settings files"

# A second start with nothing to open asks the first for a window on Computer.
(cd "$work" && timeout 20 "$work/c/app/tarnwick") >>"$work/second.log" 2>&1 || fail "the empty second start failed"
wait_for count_is Computer 1 || fail "no window on Computer from the empty second start"

# A running program that does not answer (stopped here): a later start says so, on
# standard error and in a box, and ends with a failure status instead of waiting.
kill -STOP "$app_pid"
(cd "$work" && exec timeout 60 "$work/c/app/tarnwick" 'D:\Other') >"$work/stuck.log" 2>&1 &
stuck_pid=$!
wait_for count_is Tarnwick 1 || { kill -CONT "$app_pid"; fail "no box saying the program does not respond"; }
python3 "$here/close_window.py" "$(windows_named Tarnwick | head -n1)"
status=0
wait "$stuck_pid" || status=$?
kill -CONT "$app_pid"
[[ $status != 0 && $status != 124 ]] || fail "the start against a stopped program ended with status $status"
grep -q '^Tarnwick is not responding$' "$work/stuck.log" || fail "no word on standard error ($(cat "$work/stuck.log"))"

# F1 in a browser window opens the help on the browser windows' page; F4 opens the
# preferences, and Escape leaves them unchanged.
window=$(windows_named Work | head -n1)
press_until F1 count_is 'Tarnwick Help' 1 || fail "F1 did not open the help window"
sleep 0.5
shot help-window "$(windows_named 'Tarnwick Help' | head -n1)"
python3 "$here/close_window.py" "$(windows_named 'Tarnwick Help' | head -n1)"

press_until F4 count_is Preferences 1 || fail "F4 did not open the preferences"
sleep 0.5
shot preferences "$(windows_named Preferences | head -n1)"
xdotool key Escape
wait_for count_is Preferences 0 || fail "Escape did not close the preferences"

end_program
# The settings come back as the first process left them: its own, untouched by the
# second starts, with the places it showed at the front of the recent list.
head -n1 "$work/c/app/recently-used" | grep -q '^5;D:\\' || fail "recently-used was not written by the first process"

# -sreport opens the "Search" dialog with its text and no browser window; the program
# ends when the dialog closes.
(cd "$work" && exec "$work/c/app/tarnwick" -sreport) >"$work/app.log" 2>&1 &
app_pid=$!
wait_for count_is Search 1 || fail "no Search dialog"
sleep 0.5
for name in Computer Work Notes Other report; do
    [[ $(count_named "$name") == 0 ]] || fail "a browser window opened ($name)"
done
shot search-dialog-from-command-line "$(windows_named Search | head -n1)"
end_program
echo "PASS"
