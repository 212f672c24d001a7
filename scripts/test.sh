#!/usr/bin/env bash
# Builds everything in the configuration that ships and runs every test: the Linux
# build, then the Windows build (cross-built with mingw-w64) with its tests under wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
ctest --preset release

# The Windows tests run in the build's own wine prefixes; their servers stop at the end.
stop_wine() {
    for prefix in wine wine-desktop; do
        WINEPREFIX=$PWD/build/windows/$prefix timeout 30 wineserver -k 2>/dev/null || true
    done
}
trap stop_wine EXIT
cmake --preset windows
# The prefix is made before the build: each test program is listed under wine as it is
# built, within a time limit that making a prefix on a loaded machine could use up.
bash cmake/wine-run.sh build/windows/wine cmd.exe /c exit
cmake --build --preset windows
ctest --preset windows
