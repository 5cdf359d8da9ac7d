#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh "$@"
bash scripts/run-tests.sh build
