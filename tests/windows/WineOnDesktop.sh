#!/usr/bin/env bash
# Runs a Windows program under wine on a real X server with a window manager, with the
# system's resolution set as a user sets it: WineOnDesktop.sh DPI PREFIX PROGRAM.exe [ARGS].
# The result folder C:\users\Watki\ exists in the prefix, as the programs expect.
set -euo pipefail

dpi=$1
prefix=$2
program=$3
runner=$(dirname "$0")/../../cmake/wine-run.sh
export X11_DPI=$dpi
source "$(dirname "$0")/../../scripts/lib/x11-session.sh"
source "$(dirname "$0")/wine-desktop.sh"
wine_desktop_start "$runner" "$prefix" "$dpi"

# The tests' own verdict counts; wine that ended before the test program said a word (it
# happens under a heavy load, seconds into the session) is tried once more.
output=$x11_work/output
for attempt in 1 2; do
    status=0
    WATKI_DESKTOP_DPI=$dpi "$runner" "$prefix" "$program" "${@:4}" 2>&1 | tee "$output" ||
        status=$?
    if ((status == 0)) || grep -q '^\[==========\]' "$output" || ((attempt == 2)); then
        exit "$status"
    fi
    echo "wine ended (status $status) before $(basename "$program") began; once more" >&2
    wine_desktop_stop
done
