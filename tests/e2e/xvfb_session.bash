# Sourced by the end-to-end scripts once they have set `here` (this folder): skips the
# test (status 77) when a tool is missing, makes the scratch folder `work`, starts a
# private Xvfb and exports its DISPLAY; start_program starts the program. The program
# and the server are stopped, and the scratch folder removed, on exit.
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

# A free display, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

# Starts the program copied into `$work/c/app`, with C: and D: ("Data") at `$work/c` and
# `$work/d`, and waits for its first window, which `window` then names.
start_program() {
    export TARNWICK_DRIVES="C=$work/c;D=$work/d|Data"
    export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    unset QT_QPA_PLATFORM
    (cd "$work" && exec "$work/c/app/tarnwick") >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for xdotool search --name '^Computer$' || fail "no window titled Computer"
    window=$(xdotool search --name '^Computer$' | head -n1)
    xdotool windowfocus --sync "$window"
    sleep 0.5
}
