#!/usr/bin/env bash
# Places given on the command line the way a shell or the desktop gives them, in the
# real program under Xvfb: an absolute host path at the first start; a relative one
# handed over from another folder to the running program, which opens it where the
# second start was, not where the first one runs; a folder whose name holds "?" shown by
# its real name; and a file, which opens its folder with the file selected (its
# properties then name it).
# Usage: command_line_paths_e2e.sh TARNWICK_EXECUTABLE   (SCREENSHOT_DIR=... keeps screenshots)
set -euo pipefail

executable=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_common.sh"
start_xvfb

install_program "$executable"
mkdir -p "$work/d/Pictures" "$work/d/other" "$work/d/a?b"
printf 'jpeg\n' >"$work/d/Pictures/holiday.jpg"
export TARNWICK_DRIVES="C=$work/c;D=$work/d|Data"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM

# Whether no visible window of the program is titled to match `title`.
no_visible_window() { [[ -z $(xdotool search --all --onlyvisible --pid "$app_pid" --name "$1") ]]; }

# A later start hands its places over and ends at once.
second_start() {
    local folder=$1
    shift
    (cd "$folder" && timeout 20 "$work/c/app/tarnwick" "$@") >"$work/second.log" 2>&1 ||
        fail "the start in $folder with $* failed ($(cat "$work/second.log"))"
}

(cd "$work" && exec "$work/c/app/tarnwick" "$work/d/Pictures") >"$work/app.log" 2>&1 &
app_pid=$!
wait_for xdotool search --all --onlyvisible --pid "$app_pid" --name '^Pictures$' ||
    fail "an absolute path did not open its folder ($(cat "$work/app.log"))"
first=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Pictures$' | head -n1)
shot absolute-path "$first"

# "other" exists beside Pictures on D:, not in the first process's working folder.
second_start "$work/d" other
wait_for xdotool search --all --onlyvisible --pid "$app_pid" --name '^other$' ||
    fail "a relative path handed over did not open the folder where it was typed"
second_start "$work/d" "a?b"
wait_for xdotool search --all --onlyvisible --pid "$app_pid" --name '^a[?]b$' || fail "a folder named a?b did not show its name"

python3 "$here/close_window.py" "$first"
wait_for no_visible_window '^Pictures$' || fail "the first window stayed open"
second_start "$work/d/Pictures" holiday.jpg
wait_for xdotool search --all --onlyvisible --pid "$app_pid" --name '^Pictures$' || fail "a file did not open its folder"
window=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Pictures$' | head -n1)
press_until alt+Return xdotool search --name '^Properties of holiday.jpg$' ||
    fail "the file was not the selected item of its folder"
python3 "$here/close_window.py" "$(xdotool search --name '^Properties of holiday.jpg$' | head -n1)"

end_program
echo "PASS"
