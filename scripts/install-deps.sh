#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Does nothing when everything is already there; uses sudo when not run as root.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins breeze-icon-theme
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libsmbclient-dev samba smbclient libavahi-client-dev libsecret-1-dev libchm-dev fp-utils
    xvfb xdotool xclip x11-utils imagemagick python3 dbus-daemon at-spi2-core
    util-linux coreutils findutils grep time ccache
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
