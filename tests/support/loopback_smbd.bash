# Sourced by scripts that need a real SMB server: an smbd on 127.0.0.1 with a private
# configuration in a folder of the caller's, every state folder inside it, a free port
# and NetBIOS off, serving one guest share "pub". Stopped by the pids of smbd and of the
# samba-dcerpcd helper it starts, never by name.

# start_loopback_smbd DIR: sets smbd_port and smbd_pid; the share's folder is DIR/pub.
start_loopback_smbd() {
    local dir=$1
    smbd_dir=$dir
    smbd_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    mkdir -p "$dir"/{pub,state/lock,state/pid,state/cache,state/private,state/ncalrpc,state/log}
    chmod 0777 "$dir/pub"
    cat >"$dir/smb.conf" <<CONF
[global]
  smb ports = $smbd_port
  disable netbios = yes
  interfaces = 127.0.0.1
  bind interfaces only = yes
  lock directory = $dir/state/lock
  state directory = $dir/state/lock
  cache directory = $dir/state/cache
  pid directory = $dir/state/pid
  private dir = $dir/state/private
  ncalrpc dir = $dir/state/ncalrpc
  log file = $dir/state/log/%m.log
  map to guest = Bad User
  load printers = no
  printcap name = /dev/null
  disable spoolss = yes
[pub]
  path = $dir/pub
  guest ok = yes
  read only = no
  force user = $(id -un)
CONF
    smbd -F -s "$dir/smb.conf" >"$dir/state/log/smbd.out" 2>&1 &
    smbd_pid=$!
    local _
    for _ in $(seq 100); do
        (exec 3<>"/dev/tcp/127.0.0.1/$smbd_port") 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

stop_loopback_smbd() {
    [[ -n ${smbd_pid:-} ]] || return 0
    kill -TERM "$smbd_pid" 2>/dev/null || true
    wait "$smbd_pid" 2>/dev/null || true
    if [[ -f $smbd_dir/state/pid/samba-dcerpcd.pid ]]; then
        kill -TERM "$(cat "$smbd_dir/state/pid/samba-dcerpcd.pid")" 2>/dev/null || true
    fi
    smbd_pid=
}
