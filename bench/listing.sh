#!/usr/bin/env bash
# The folder worker against `ls -l -U` on 100,000 files: prints ratio= (ours / ls, lower
# is better) and our peak memory. Builds its executable when it is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/bench_lib.bash"
bench_build listing_bench -DCMAKE_BUILD_TYPE=RelWithDebInfo
QT_QPA_PLATFORM=offscreen exec "$build/bench/listing_bench"
