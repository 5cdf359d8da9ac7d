#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz/) with clang under libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer (the fuzz preset, in build-fuzz) and runs each for SECONDS
# (default 10), two at a time per core pair, from the seeds in tests/fuzz/corpus/<target>/.
# Fails on any finding: a broken rule, a crash, a read past a buffer, undefined
# behaviour, a leak or an input that takes over 10 seconds. The input that did it is
# left in build-fuzz/findings/; keep it in tests/fuzz/regressions/<target>/ with the fix,
# where the normal test suite feeds it to the target again.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}

# clang and its run-time libraries (libFuzzer, the sanitizers) come from Debian.
fuzz_packages=(clang libclang-rt-dev)
for package in "${fuzz_packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${fuzz_packages[@]}"
        break
    fi
done

targets=$(sed -n 's/^fuzz_target(\([a-z_]*\).*/\1/p' tests/fuzz/CMakeLists.txt)
PRESET=fuzz TARGETS="$(printf 'fuzz_%s ' $targets)" bash scripts/build.sh

out=build-fuzz/fuzz-runs
rm -rf "$out"
mkdir -p "$out" build-fuzz/findings
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export seconds out
run_one() {
    local target=$1
    mkdir -p "$out/corpus-$target"
    if build-fuzz/tests/fuzz/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$target-" \
        "$out/corpus-$target" "tests/fuzz/corpus/$target" >"$out/$target.log" 2>&1; then
        echo "fuzz_$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log" |
            grep -o '[0-9]*$') inputs, no finding"
    else
        echo "fuzz_$target: FINDING"
        tail -n 60 "$out/$target.log"
        return 1
    fi
}
export -f run_one
printf '%s\n' $targets | xargs -P "$(nproc)" -I{} bash -c 'run_one {}'
