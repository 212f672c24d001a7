#!/usr/bin/env bash
# A screen reader tells the choice boxes apart: on a desktop with the accessibility bus,
# each box of the running program is labelled by the text above it. On X11 (Xvfb with
# a window manager) or as a native client of a Wayland compositor (headless sway).
#   ScreenReaderNames.sh x11|wayland PROGRAM EXPECTED_LABELS_FILE
# Runs itself in a session bus of its own, whose daemon's notices are left out.
set -euo pipefail
if [[ -z ${WATKI_IN_SESSION_BUS:-} ]]; then
    exec env WATKI_IN_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@" \
        2> >(grep -v '^dbus-daemon' >&2)
fi
session=$1
program=$2
expected=$3
here=$(dirname "$0")
source "$here/../../scripts/lib/$session-session.sh"
source "$here/end-to-end.sh"
if [[ $session == x11 ]]; then
    work=$x11_work
    pids_of_session() { x11_pids+=("$@"); }
else
    work=$wayland_work
    pids_of_session() { wayland_pids+=("$@"); }
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids_of_session $!
"$program" >"$work/program.log" 2>&1 &
pid=$!
pids_of_session "$pid"
if [[ $session == x11 ]]; then
    window=$(x11_find_window '^Ciag Fibonacciego') || fail "no window"
else
    window=$(wayland_find_window '^Ciag Fibonacciego') || fail "no window"
fi

timeout 60 /usr/bin/python3 "$here/ScreenReaderNames.py" "${program##*/}" >"$work/labels" ||
    fail "the accessibility bus did not answer"
diff -u "$expected" "$work/labels" || fail "the boxes are not labelled as expected"
if [[ $session == x11 ]]; then
    close_and_expect_exit_zero "$window" "$pid" "${program##*/}" "$work/program.log"
else
    wayland_close_and_expect_exit_zero "$(cut -f 1 <<<"$window")" "$pid" "${program##*/}" \
        "$work/program.log"
fi
echo "each choice box is labelled by its text ($session)"
