#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running, testing, packaging and CI
# need, so that no check is left out for want of a tool on a fresh machine. Does
# nothing when everything is already there; uses sudo when not run as root.
set -euo pipefail

packages=(
    # Building and running
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-l10n-tools breeze-icon-theme
    libsmbclient-dev libavahi-client-dev libsecret-1-dev libchm-dev fp-utils
    # The tests: GoogleTest and the benchmarks' library, a real SMB server, the
    # end-to-end tests' X server, keys, screenshots and accessibility bus, and the
    # tools the tests that need namespaces start
    libgtest-dev libgmock-dev googletest libbenchmark-dev samba smbclient
    xvfb xdotool xclip x11-utils imagemagick python3 dbus-daemon at-spi2-core
    util-linux coreutils findutils grep time
    # The DNS-SD tests' daemon and announcer, in network namespaces of their own
    avahi-daemon avahi-utils iproute2
    # The removable-drive tests' device service, on a private system bus, and the device
    # manager that tells it what the test's loop devices hold
    udisks2 udev
    # The remembered-password tests: the secret service on a private session bus, and
    # dbus-send, which waits for it
    gnome-keyring dbus-bin
    # CI's format check, and the package check: the validators, lintian, dpkg-shlibdeps
    clang-format desktop-file-utils appstream lintian dpkg-dev
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
