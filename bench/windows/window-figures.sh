#!/usr/bin/env bash
# For both window programs under Xvfb (with a window manager): the time from start to
# the window shown, and the peak resident memory after one run with the default
# choices.
#
#   window-figures.sh <multibench> <solobench> [runs]
set -euo pipefail

multibench=$1
solobench=$2
runs=${3:-5}

source "$(dirname "$0")/../../scripts/lib/x11-session.sh"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }


measure() {
    local program=$1 caption=$2 title
    title=$(basename "$program")
    local starts=() peaks=()
    for _ in $(seq "$runs"); do
        local begin window=""
        begin=$(date +%s%N)
        "$program" >/dev/null 2>&1 &
        local pid=$!
        window=$(x11_find_window "^$caption" 0.005) || { echo "$title: no window" >&2; exit 1; }
        starts+=($((($(date +%s%N) - begin) / 1000000)))

        xdotool windowactivate --sync "$window" key --clearmodifiers Tab space
        local box
        box=$(x11_find_window "^$title\$" 0.05) || { echo "$title: no message box" >&2; exit 1; }
        peaks+=($(awk '/VmHWM/ { print $2 }' "/proc/$pid/status"))
        xdotool windowactivate --sync "$box" key --clearmodifiers Return
        sleep 0.3
        xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
        timeout 30 tail --pid="$pid" -f /dev/null || { echo "$title did not end" >&2; exit 1; }
        wait "$pid"
    done
    printf '%-11s start to window shown: median %s ms (min %s, max %s); peak resident memory after a run: median %s KiB\n' \
        "$title" "$(printf '%s\n' "${starts[@]}" | median)" \
        "$(printf '%s\n' "${starts[@]}" | sort -n | head -n 1)" \
        "$(printf '%s\n' "${starts[@]}" | sort -n | tail -n 1)" \
        "$(printf '%s\n' "${peaks[@]}" | median)"
}

measure "$multibench" "Ciag Fibonacciego wielow"
measure "$solobench" "Ciag Fibonacciego jednow"
