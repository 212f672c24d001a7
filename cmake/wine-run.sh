#!/usr/bin/env bash
# Runs a Windows program under wine in a private, quiet prefix: wine-run.sh PREFIX
# PROGRAM.exe [ARGS...]. The first call makes the prefix; whenever no wine server runs,
# one is started with its services detached from the caller's output, so that a test
# runner reading that output never waits on them. The server ends a minute after its
# last program, or at `WINEPREFIX=PREFIX wineserver -k`.
set -euo pipefail

export WINEPREFIX=$(realpath -m "$1")
shift
# No .NET or browser engine to install; no menu entries made on the host for Start-menu
# shortcuts. WATKI_WINE_OVERRIDES adds a test's own.
export WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WATKI_WINE_OVERRIDES:+;$WATKI_WINE_OVERRIDES}"

mkdir -p "$WINEPREFIX"
(
    flock 9
    # A new server gets its background services here, with their output going nowhere;
    # started by the program below they would hold the caller's output open.
    if timeout 10 wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then
        timeout 300 wineboot -i </dev/null >/dev/null 2>&1 9>&- || true
        # A new prefix says it is Windows 7; the programs are made for Windows 10.
        if [[ ! -e $WINEPREFIX/.windows-10 ]]; then
            timeout 60 wine winecfg -v win10 </dev/null >/dev/null 2>&1 9>&- &&
                touch "$WINEPREFIX/.windows-10"
        fi
    fi
) 9>"$WINEPREFIX.lock"

exec timeout "${WATKI_WINE_TIMEOUT:-600}" wine "$@"
