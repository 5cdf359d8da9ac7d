# Sourced by the end-to-end scripts once they have made their folder `work`: failing,
# waiting, a display of our own, and ending what the script started.

xvfb_pid=
app_pid=
# Extra clean-up of a script, run before the display and the folder go.
cleanup_more() { :; }
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    cleanup_more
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

# A free display, chosen by the server itself.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_for test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
}
