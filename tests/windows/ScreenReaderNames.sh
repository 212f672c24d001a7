#!/usr/bin/env bash
# A screen reader tells the choice boxes apart: on a desktop with the accessibility bus,
# each box of the running program is labelled by the text above it.
#   ScreenReaderNames.sh PROGRAM EXPECTED_LABELS_FILE
# Runs itself in a session bus of its own, whose daemon's notices are left out.
set -euo pipefail
if [[ -z ${WATKI_IN_SESSION_BUS:-} ]]; then
    exec env WATKI_IN_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@" \
        2> >(grep -v '^dbus-daemon' >&2)
fi
program=$1
expected=$2
here=$(dirname "$0")
source "$here/../../scripts/lib/x11-session.sh"
source "$here/end-to-end.sh"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
x11_pids+=($!)
"$program" >"$x11_work/program.log" 2>&1 &
pid=$!
x11_pids+=("$pid")
window=$(x11_find_window '^Ciag Fibonacciego') || fail "no window"

timeout 60 /usr/bin/python3 "$here/ScreenReaderNames.py" "${program##*/}" >"$x11_work/labels" ||
    fail "the accessibility bus did not answer"
diff -u "$expected" "$x11_work/labels" || fail "the boxes are not labelled as expected"
close_and_expect_exit_zero "$window" "$pid" "${program##*/}" "$x11_work/program.log"
echo "each choice box is labelled by its text"
