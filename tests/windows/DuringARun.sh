#!/usr/bin/env bash
# solobench on a real X server with a window manager, busy with a run of a few seconds:
# keys typed and a close of the window during the run are not applied afterwards, and
# while the message box is open the main window's close box does nothing.
#   DuringARun.sh SOLOBENCH
set -euo pipefail

solobench=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source "$(dirname "$0")/../../scripts/lib/x11-session.sh"
work=$x11_work

visible() { [[ -n $(x11_windows_named "$1") ]]; }

fibonacci_file() { cat "$HOME/Watki/Watek1wynik$1.txt" 2>/dev/null || true; }

"$solobench" >"$work/solobench.log" 2>&1 &
pid=$!
x11_pids+=("$pid")
window=$(x11_find_window "^Ciag Fibonacciego jednow") || fail "no window"
xdotool windowactivate --sync "$window"

# Term 45 in the first box (its text is selected, so typing replaces it): seconds of
# recursion. Then Tab to the button and space to start the run.
xdotool key --clearmodifiers 4 5 Tab space
sleep 0.5
# During the run: Tab and 2 would put 25 into the second box, Return would answer the
# message box, and the window is asked to close.
xdotool key --clearmodifiers Tab 2 Return
wmctrl -i -c "$window"

box=$(x11_find_window "^solobench\$") || fail "no message box after the run"
[[ $(fibonacci_file 1) == "45 wyraz ciagu Fibonacciego to: 1134903170" ]] ||
    fail "the run did not take term 45: $(fibonacci_file 1)"
sleep 1
visible "^solobench\$" || fail "a key typed during the run closed the message box"
visible "^Ciag Fibonacciego jednow" || fail "the window closed after the run"

# While the box is open, the main window's close box does nothing.
wmctrl -i -c "$window"
sleep 1
visible "^Ciag Fibonacciego jednow" || fail "the main window closed under its message box"
kill -0 "$pid" 2>/dev/null || fail "the program ended under its message box"

xdotool windowactivate --sync "$box" key --clearmodifiers Return
deadline=$((SECONDS + 30))
while visible "^solobench\$"; do
    ((SECONDS < deadline)) || fail "Return did not close the message box"
    sleep 0.1
done

# The focus is back on the button: a second run shows whether the second box took
# the keys typed during the first. Term 45 again keeps it a few seconds.
rm -f "$HOME/Watki/Watek1wynik2.txt"
xdotool windowactivate --sync "$window" key --clearmodifiers space
box=$(x11_find_window "^solobench\$") || fail "no message box after the second run"
[[ $(fibonacci_file 2) == "15 wyraz ciagu Fibonacciego to: 610" ]] ||
    fail "keys typed during the run reached the second box: $(fibonacci_file 2)"
xdotool windowactivate --sync "$box" key --clearmodifiers Return
sleep 0.5
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
timeout 30 tail --pid="$pid" -f /dev/null || fail "still running after Alt+F4"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "exit code $status"
echo "solobench: input during a run and closes under the message box left no trace"
