#!/usr/bin/env bash
# The real program under Xvfb against an smbd on loopback: the address \\127.0.0.1\pub
# typed with Ctrl+L shows the share (the window takes its name), a file of it copied
# with Ctrl+C and pasted into a local folder with Ctrl+V arrives byte for byte, and so
# does a local file pasted into the share.
# Usage: smb_share_e2e.sh TARNWICK_EXECUTABLE   (SCREENSHOT_DIR=... keeps screenshots)
set -euo pipefail

executable=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_common.sh"
command -v smbd >/dev/null || cannot_run_here smbd
[[ $(id -u) == 0 ]] || cannot_run_here "root, to run smbd"
source "$here/../support/loopback_smbd.bash"
trap 'stop_loopback_smbd; cleanup' EXIT

start_loopback_smbd "$work/server" || fail "smbd did not start on loopback"
head -c 300000 /dev/urandom >"$work/server/pub/remote.bin"

start_xvfb

install_program "$executable"
mkdir -p "$work/d"
head -c 200000 /dev/urandom >"$work/d/local.bin"
export TARNWICK_DRIVES="C=$work/c;D=$work/d|Data" TARNWICK_SMB_PORT=$smbd_port
start_program

open_place '\\127.0.0.1\pub' pub || fail "typing \\\\127.0.0.1\\pub did not show the share"
sleep 0.5
shot share
# The only item is chosen by typing its first letter, then copied.
xdotool key r
sleep 0.3
xdotool key ctrl+c
open_place 'D:\' 'D:' || fail "typing D:\\ did not show the drive"
xdotool key ctrl+v
wait_for cmp -s "$work/server/pub/remote.bin" "$work/d/remote.bin" ||
    fail "the pasted copy is not the share's file ($(ls -la "$work/d"))"
shot pasted

xdotool key l
sleep 0.3
xdotool key ctrl+c
open_place '\\127.0.0.1\pub' pub || fail "typing \\\\127.0.0.1\\pub again did not show the share"
xdotool key ctrl+v
wait_for cmp -s "$work/d/local.bin" "$work/server/pub/local.bin" ||
    fail "the file pasted into the share is not the local one ($(ls -la "$work/server/pub"))"
echo "PASS"
