#!/usr/bin/env bash
# The real program under Xvfb sharing the desktop's clipboard with another program
# (xclip): Ctrl+C on a file offers it as text/uri-list and x-special/gnome-copied-files,
# and Ctrl+V pastes a file that xclip holds as cut, which moves it and empties the
# clipboard.
# Usage: desktop_exchange_e2e.sh TARNWICK_EXECUTABLE   (SCREENSHOT_DIR=... keeps screenshots)
set -euo pipefail

executable=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_common.sh"
command -v xclip >/dev/null || cannot_run_here xclip
start_xvfb

install_program "$executable"
mkdir -p "$work/d/work" "$work/d/dest" "$work/d/outside"
printf 'hello\n' >"$work/d/work/hello.txt"
printf 'from elsewhere\n' >"$work/d/outside/from xclip.txt"
export TARNWICK_DRIVES="C=$work/c;D=$work/d"
start_program

xclip_pid=
stop_xclip() { [[ -n $xclip_pid ]] && kill "$xclip_pid" 2>/dev/null || true; }
trap 'stop_xclip; cleanup' EXIT

# Out: type-ahead selects hello.txt, Ctrl+C puts it on the desktop's clipboard.
go_to 'D:\work' work
xdotool type --delay 50 'hel'
sleep 0.3
uri="file://$work/d/work/hello.txt"
clipboard() { timeout 10 xclip -o -selection clipboard -t "$1" 2>/dev/null; }
offers_hello() { [[ $(clipboard text/uri-list | tr -d '\r') == "$uri" ]]; }
press_until ctrl+c offers_hello || fail "Ctrl+C offered no URI list ($(clipboard text/uri-list || true))"
[[ $(clipboard x-special/gnome-copied-files) == "copy"$'\n'"$uri" ]] ||
    fail "the copied-files format reads $(clipboard x-special/gnome-copied-files | od -c | head -n3)"
[[ $(clipboard UTF8_STRING) == "$work/d/work/hello.txt" ]] || fail "the text reads $(clipboard UTF8_STRING)"

# In: xclip holds a cut file; Ctrl+V in an empty folder moves it there.
printf 'cut\nfile://%s/d/outside/from%%20xclip.txt' "$work" |
    xclip -i -quiet -selection clipboard -t x-special/gnome-copied-files 2>/dev/null &
xclip_pid=$!
wait_for bash -c "xclip -o -selection clipboard -t TARGETS | grep -q gnome-copied-files" ||
    fail "xclip did not take the clipboard"
go_to 'D:\dest' dest
press_until ctrl+v test -f "$work/d/dest/from xclip.txt" || fail "Ctrl+V did not paste the file xclip holds"
wait_for test ! -e "$work/d/outside/from xclip.txt" || fail "the cut file was copied, not moved"
[[ $(cat "$work/d/dest/from xclip.txt") == "from elsewhere" ]] || fail "the pasted file is not the one cut"
# A cut pastes once: the clipboard is taken from xclip, which then ends.
wait_for bash -c "! kill -0 $xclip_pid" || fail "the clipboard still holds the cut file"
xclip_pid=
shot pasted

end_program
echo "PASS"
