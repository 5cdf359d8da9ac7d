#!/usr/bin/env bash
# Runs the unit tests once as a normal user, from a clone in that user's private (0700)
# home, as a developer's checkout sits: a test that passes only as root, or only from a
# folder that others may read, fails here. Run as root; the user is made for this run
# and removed with its home at the end. Arguments go to CMake.
#
# The user's build starts from a copy of root's compiler cache, so that after a build of
# this checkout it compiles next to nothing (build.sh keeps cached paths relative to the
# checkout). Checks that need root are named as "could not run here" and not failed:
# the run as root covers them.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    echo "$0: run as root, to make the throw-away user" >&2
    exit 1
fi
bash scripts/install-deps.sh

user=tw-tests-$$
home=/home/$user
cleanup() {
    userdel --force --remove "$user" 2>/dev/null || true
}
trap cleanup EXIT
useradd --create-home --home-dir "$home" --user-group --shell /bin/bash "$user"
chmod 0700 "$home"

# The commit under test, cloned by root and handed to the user: the user need not read
# root's checkout.
git clone --quiet --no-hardlinks --no-checkout . "$home/tarnwick"
git -C "$home/tarnwick" checkout --quiet --detach "$(git rev-parse HEAD)"
if command -v ccache >/dev/null && [ -d "$(ccache -k cache_dir)" ]; then
    mkdir -p "$home/.cache"
    cp -a "$(ccache -k cache_dir)" "$home/.cache/ccache"
fi
chown -R "$user:$user" "$home"

# A clean environment, as a login gives: no CI=true, no root's settings.
runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/local/bin:/usr/bin:/bin \
    LANG=C.UTF-8 CCACHE_DIR="$home/.cache/ccache" \
    bash -c 'cd ~/tarnwick && bash scripts/build.sh -DTARNWICK_BENCH=OFF "$@" &&
             bash scripts/run-tests.sh build -E "^e2e_"' test-as-user "$@"
