#!/usr/bin/env bash
# Builds and runs the test suite under the AddressSanitizer+UBSan and ThreadSanitizer
# presets. Tests that take minutes of recursion or need valgrind are left out there.
set -euo pipefail
cd "$(dirname "$0")/.."

for preset in "${@:-asan tsan}"; do
    for p in $preset; do
        cmake --preset "$p"
        cmake --build --preset "$p"
        ctest --preset "$p"
    done
done
