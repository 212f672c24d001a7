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

# Prints the id of the first visible window whose name matches $1, polling every $2 s
# for at most 30 s; fails when none shows.
wait_for_window() {
    local pattern=$1 interval=$2 id deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep "$interval"
    done
    echo "no window named $pattern within 30 s" >&2
    return 1
}

measure() {
    local program=$1 caption=$2 title
    title=$(basename "$program")
    local starts=() peaks=()
    for _ in $(seq "$runs"); do
        local begin window=""
        begin=$(date +%s%N)
        "$program" >/dev/null 2>&1 &
        local pid=$!
        window=$(wait_for_window "^$caption" 0.005)
        starts+=($((($(date +%s%N) - begin) / 1000000)))

        xdotool windowactivate --sync "$window" key --clearmodifiers Tab space
        local box
        box=$(wait_for_window "^$title\$" 0.05)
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
