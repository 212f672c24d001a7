#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with Debian's clang and libFuzzer under AddressSanitizer
# and UBSan, and runs each for a bounded time from its seed corpus: fuzz.sh [SECONDS]
# (30 each when not given). A crash or a failed check ends it with non-zero status and
# leaves the input that caused it in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}

bash scripts/install-deps.sh
build=build/fuzz
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"
for target in FuzzSavedRun FuzzOptions FuzzShellQuoting FuzzUpload; do
    corpus=fuzz/corpus/saved
    [[ $target == FuzzOptions ]] && corpus=fuzz/corpus/options
    [[ $target == FuzzShellQuoting ]] && corpus=fuzz/corpus/words
    [[ $target == FuzzUpload ]] && corpus=fuzz/corpus/upload
    # A copy of the seeds grows with what the run finds; the seeds themselves stay.
    rm -rf "$build/$target-corpus" && cp -r "$corpus" "$build/$target-corpus"
    (cd "$build" && "./$target" -max_total_time="$seconds" -max_len=131072 -timeout=10 \
        -print_final_stats=1 "$target-corpus" 2>&1 | tail -12)
    echo "$target: $seconds s without a crash or a failed check"
done
