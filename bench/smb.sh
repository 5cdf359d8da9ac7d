#!/usr/bin/env bash
# Our SMB client against smbclient, both talking to an smbd this script starts on loopback
# (a private configuration in a temporary folder, a free port, NetBIOS off; stopped by
# pid). Cases: copying a 256 MiB file from the share (smbclient -c get) and listing a
# share folder of 10,000 files (smbclient -c ls). Each run is a fresh process on both
# sides, so both pay for connecting. TARNWICK_BENCH_RUNS runs each (default 5), taking
# turns at going first; one line per case with the median times and ratio= ours / smbclient.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
bench_build smb_bench
bench="$build/bench/smb_bench"
runs="${TARNWICK_BENCH_RUNS:-5}"
command -v smbd >/dev/null && command -v smbclient >/dev/null || {
    echo "smb: needs smbd and smbclient (Debian packages samba and smbclient)" >&2
    exit 1
}

source "$here/../tests/support/loopback_smbd.bash"
work="$(mktemp -d "${TMPDIR:-/tmp}/tarnwick-smb-bench-XXXXXX")"
stop() {
    stop_loopback_smbd
    rm -rf "$work"
}
trap stop EXIT
start_loopback_smbd "$work/server" || { echo "smb: smbd did not start on loopback" >&2; exit 1; }
mkdir "$work/out"
share="$work/server/pub"

head -c 268435456 /dev/urandom >"$share/large"
mkdir "$share/many"
(cd "$share/many" && seq -f 'file%05g.txt' 0 9999 | xargs touch)
sync
export TARNWICK_SMB_PORT="$smbd_port" TARNWICK_DRIVES="C=/"
peer=(smbclient -p "$smbd_port" -N //127.0.0.1/pub)

seconds() { # command... : runs it, output thrown away, and prints the elapsed seconds
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e9 }'
}

measure() { # label "our command" "peer command"
    local label="$1" ours=() theirs=()
    for run in $(seq "$runs"); do
        if (( run % 2 )); then ours+=("$(seconds bash -c "$2")"); fi
        rm -f "$work/out/"*
        theirs+=("$(seconds bash -c "$3")")
        rm -f "$work/out/"*
        if (( run % 2 == 0 )); then ours+=("$(seconds bash -c "$2")"); fi
        rm -f "$work/out/"*
    done
    local a b
    a=$(median "${ours[@]}")
    b=$(median "${theirs[@]}")
    printf '%-36s ours=%ss smbclient=%ss ratio=%s\n' "$label" "$a" "$b" \
        "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
}

measure "copy 256 MiB file from a share" \
    "'$bench' copy '\\\\127.0.0.1\\pub\\large' '$work/out/large'" \
    "${peer[*]} -c 'get large $work/out/large'"
measure "list a share folder of 10000 files" \
    "'$bench' list '\\\\127.0.0.1\\pub\\many\\' 10000" \
    "${peer[*]} -c 'ls many/*'"
