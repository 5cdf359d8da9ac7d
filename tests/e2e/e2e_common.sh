# What the end-to-end scripts share: the tools they need (a missing one skips the test
# with status 77, or fails it under CI=true, where every check must run), a work folder removed at the end together with the program, the X
# server and the session bus they started, waiting for a condition, reading what a
# window shows and taking screenshots. Sourced, after `set -euo pipefail`, by a script
# that has set `here` to its folder.

# Ends the test for want of `missing`, in the words that scripts/run-tests.sh collects.
cannot_run_here() {
    echo "$(basename "$0" .sh) could not run here: it needs $1"
    [[ ${CI:-} == true ]] && { echo "(CI=true: every check must run)"; exit 1; }
    exit 77
}

for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || cannot_run_here "$tool"
done

work=$(mktemp -d)
xvfb_pid=
app_pid=
bus_pid=
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n $bus_pid ]] && kill "$bus_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to twenty seconds for `command` to succeed, trying at least twice.
wait_for() {
    local deadline=$((SECONDS + 20))
    "$@" >/dev/null 2>&1 && return 0
    while sleep 0.1; do
        "$@" >/dev/null 2>&1 && return 0
        ((SECONDS < deadline)) || return 1
    done
}

# A free display, chosen by the server itself, in DISPLAY.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_for test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    # A program that cannot reach the display aborts at its start: wait until it answers.
    wait_for xdotool getdisplaygeometry || fail "Xvfb does not answer on $DISPLAY"
}

# A private session bus, on which the program started afterwards publishes its widgets
# through the accessibility bus that the session bus starts on demand (and that ends
# with it); `texts` and `shows` read them.
start_accessibility() {
    command -v dbus-daemon >/dev/null || cannot_run_here dbus-daemon
    python3 -c 'import ctypes; ctypes.cdll.LoadLibrary("libatspi.so.0")' 2>/dev/null || cannot_run_here libatspi
    [[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ]] ||
        cannot_run_here "the accessibility bus (at-spi2-core)"
    dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid" ||
        fail "no session bus"
    bus_pid=$(head -n1 "$work/bus.pid")
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# The widgets of the program's windows titled `title`, one "role: text" line each.
texts() { python3 "$here/widget_texts.py" "$1"; }

# Whether a window titled `title` shows the text `text` (a whole widget's or a part of it).
shows() {
    local shown
    shown=$(texts "$1") && grep -qF -- "$2" <<<"$shown"
}

# Clicks the widget `widget` ("role: text", as `texts` prints it) of the window `title`.
click_on() {
    local where
    where=$(python3 "$here/widget_texts.py" "$1" "$2") || fail "no '$2' in '$1' ($(texts "$1"))"
    # shellcheck disable=SC2086 # the two numbers x and y
    xdotool mousemove $where click 1
}

# With SCREENSHOT_DIR set, saves the window `id` (by default $window) there as `name`.png.
shot() {
    [[ -n ${SCREENSHOT_DIR:-} ]] || return 0
    import -window "${2:-$window}" "$SCREENSHOT_DIR/$1.png" || true
}

# The same for the top left 1024 by 640 pixels of the screen: a browser window at its
# corner and the dialogs centred on the screen.
shot_screen() {
    [[ -n ${SCREENSHOT_DIR:-} ]] || return 0
    import -window root -crop 1024x640+0+0 +repage "$SCREENSHOT_DIR/$1.png" || true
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

# Presses `key` in the window `window` until `condition` holds. The focus moves late on
# a loaded machine, and a key pressed before it has arrived goes nowhere.
press_until() {
    local key=$1
    shift
    for _ in 1 2 3; do
        xdotool windowfocus --sync "$window"
        sleep 0.3
        xdotool key "$key"
        wait_for "$@" && return 0
    done
    return 1
}

# Focuses the browser window `window` and shows `place` there, titled `title`.
go_to() {
    xdotool windowfocus --sync "$window"
    open_place "$1" "$2" || fail "typing $1 did not show $2 (title: $(xdotool getwindowname "$window"))"
}

# Copies the program `executable` to $work/c/app/tarnwick, where its settings go, and
# makes its configuration and runtime folders in $work.
install_program() {
    mkdir -p "$work/c/app" "$work/config" "$work/runtime"
    chmod 700 "$work/runtime"
    cp "$1" "$work/c/app/tarnwick"
}

# Starts the program copied to $work/c/app/tarnwick, on the drives the caller has put in
# TARNWICK_DRIVES and with its configuration and runtime folders in $work, and waits for
# its first window, which `window` then names.
start_program() {
    export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    unset QT_QPA_PLATFORM
    (cd "$work" && exec "$work/c/app/tarnwick") >"$work/app.log" 2>&1 &
    app_pid=$!
    wait_for xdotool search --name '^Computer$' || fail "no window titled Computer ($(cat "$work/app.log"))"
    window=$(xdotool search --name '^Computer$' | head -n1)
    xdotool windowfocus --sync "$window"
    sleep 0.5
}

# Ends the program by closing its visible windows, and checks that it ended well.
end_program() {
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
        python3 "$here/close_window.py" "$id" || true
    done
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && fail "the program did not end when its windows closed"
    wait "$app_pid" || fail "the program ended with status $? ($(cat "$work/app.log"))"
    app_pid=
}
