# What the end-to-end scripts share: the tools they need (a missing one skips the test
# with status 77), a work folder removed at the end together with the program and the
# X server they started, and waiting for a condition. Sourced, after `set -euo pipefail`.

for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to ten seconds for `command` to succeed.
wait_for() {
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# A free display, chosen by the server itself, in DISPLAY.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_for test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
}

# Types `place` into the address edit (Ctrl+L) of the focused window until a window
# titled `title` shows. The keys reach the file list once the window has taken the
# focus, which a loaded machine may delay: a try whose keys went elsewhere is repeated.
open_place() {
    local place=$1 title=$2
    for _ in 1 2 3; do
        xdotool key ctrl+l
        sleep 0.3
        xdotool type --delay 20 "$place"
        xdotool key Return
        wait_for xdotool search --name "^$title\$" && return 0
        xdotool key Escape
    done
    return 1
}

# Starts the program copied to $work/c/app/tarnwick, on the drives the caller has put in
# TARNWICK_DRIVES and with its configuration and runtime folders in $work, and waits for
# its first window, which `window` then names.
start_program() {
    export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    unset QT_QPA_PLATFORM
    (cd "$work" && exec "$work/c/app/tarnwick") >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for xdotool search --name '^Computer$' || fail "no window titled Computer"
    window=$(xdotool search --name '^Computer$' | head -n1)
    xdotool windowfocus --sync "$window"
    sleep 0.5
}
