#!/usr/bin/env bash
# Builds the Debian package (in build-package, without tests or benchmarks, with the
# flags of a Debian package build), checks it with lintian, which must report no error
# and no warning, installs it with dpkg -i, checks the installed desktop entry and
# metainfo with their validators, starts the installed tarnwick under Xvfb, as a user
# who cannot write its folder and as root, until its window shows, F1 shows its help
# and it has saved its settings in that user's config folder (never in /usr/bin), and
# removes the package again. Run as root on a machine that may install packages.
# Arguments go to CMake. BUILD_DIR packs an existing build folder instead, configured
# with the same flags.
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $(id -u) == 0 ]] || { echo "package-check.sh installs a package: run it as root" >&2; exit 1; }
if dpkg -s tarnwick >/dev/null 2>&1; then
    echo "tarnwick is installed already; remove it first (dpkg -r tarnwick)" >&2
    exit 1
fi

bash scripts/install-deps.sh
source scripts/ccache.bash
if [[ -n ${BUILD_DIR:-} ]]; then
    build=$BUILD_DIR
    cmake -S . -B "$build" -DTARNWICK_DEBIAN_FLAGS=ON "${launcher[@]}" "$@" >/dev/null
else
    build=build-package
    cmake --preset release -B "$build" -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF -DTARNWICK_DEBIAN_FLAGS=ON \
        "${launcher[@]}" "$@" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/tarnwick_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(echo "$build"/tarnwick_*.deb)
echo "Package: $deb"
echo "Depends: $(dpkg-deb --field "$deb" Depends)"

source tests/e2e/e2e_common.sh
installed=
remove_package() {
    [[ -n $installed ]] && dpkg -r tarnwick >/dev/null || true
    cleanup
}
trap remove_package EXIT

# Informational tags, which --display-info shows, may stay; errors and warnings may not.
lintian --display-info --fail-on error,warning "$deb" || fail "lintian found errors or warnings in the package"
[[ $(dpkg-deb --field "$deb" Depends) == *libsmbclient* ]] || fail "the package does not depend on libsmbclient, which it loads for the network"
[[ $(dpkg-deb --field "$deb" Depends) == *libavahi-client3* ]] || fail "the package does not depend on libavahi-client3, which it loads for DNS-SD"
[[ $(dpkg-deb --field "$deb" Depends) == *breeze-icon-theme* ]] || fail "the package does not depend on its icon theme"
dpkg -i "$deb" >/dev/null || fail "dpkg -i did not install the package"
installed=yes
desktop-file-validate /usr/share/applications/org.tarnwick.tarnwick.desktop || fail "the desktop entry is not valid"
appstreamcli validate --no-net /usr/share/metainfo/org.tarnwick.tarnwick.metainfo.xml >/dev/null ||
    fail "the metainfo is not valid"
for size in 16 48 256; do
    [[ -f /usr/share/icons/hicolor/${size}x${size}/apps/tarnwick.png ]] || fail "no ${size}-pixel icon"
done
[[ -f /usr/share/tarnwick/tarnwick.CHM && ! -e /usr/bin/tarnwick.CHM ]] ||
    fail "the help file is not in /usr/share/tarnwick, or is in /usr/bin"

# Starts /usr/bin/tarnwick as `user`, with a home and runtime folder of its own under
# $work, until its window shows; opens the help with F1, closes both windows, waits for
# the program to end, and checks where it saved.
run_installed_as() {
    local user=$1 home=$work/$1 as=()
    [[ $user == root ]] || as=(setpriv --reuid="$user" --regid="$(id -gn "$user")" --clear-groups)
    mkdir -p "$home/home" "$home/runtime"
    chown "$user:" "$home/home" "$home/runtime"
    chmod 700 "$home/runtime"
    (cd "$home/home" && exec "${as[@]}" env HOME="$home/home" XDG_RUNTIME_DIR="$home/runtime" XDG_CONFIG_HOME= \
        /usr/bin/tarnwick) >"$home/app.log" 2>&1 &
    app_pid=$!
    wait_for xdotool search --name '^Computer$' || fail "the installed program showed no window ($(cat "$home/app.log"))"
    window=$(xdotool search --name '^Computer$' | head -n1)
    local help_window
    for _ in 1 2 3; do
        xdotool windowfocus --sync "$window"
        sleep 0.3
        xdotool key F1
        wait_for xdotool search --name '^Tarnwick Help$' && break
    done
    help_window=$(xdotool search --name '^Tarnwick Help$' | head -n1) ||
        fail "F1 showed no help window; the installed program did not find its help file"
    python3 tests/e2e/close_window.py "$help_window"
    python3 tests/e2e/close_window.py "$window"
    wait_for bash -c "! kill -0 $app_pid" || fail "the program did not end when its window closed"
    wait "$app_pid" || fail "the program ended with status $? ($(cat "$home/app.log"))"
    app_pid=
    [[ -f $home/home/.config/tarnwick/settings ]] || fail "the settings were not saved in the user's config folder"
}

start_xvfb
chmod 755 "$work"
unset QT_QPA_PLATFORM
# A user who may not write /usr/bin; then root, who may, but whose settings must not be
# left there for dpkg -r to leave behind.
run_installed_as nobody
run_installed_as root
for name in settings recently-used bookmarks; do
    [[ ! -e /usr/bin/$name ]] || fail "the program saved /usr/bin/$name"
done

dpkg -r tarnwick >/dev/null || fail "dpkg -r did not remove the package"
installed=
[[ ! -e /usr/bin/tarnwick && ! -e /usr/share/applications/org.tarnwick.tarnwick.desktop ]] ||
    fail "dpkg -r left files behind"
echo "PASS"
