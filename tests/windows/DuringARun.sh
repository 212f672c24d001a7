#!/usr/bin/env bash
# A window program on a real X server with a window manager, busy with a run of a few
# seconds: keys typed, a click on "Do It!" and a close of the window during the run are
# not applied afterwards, and while the message box is open the main window's close box
# does nothing. With --wine, the Windows program under wine in the prefix given.
#   DuringARun.sh [--wine PREFIX] PROGRAM TITLE CAPTION_START FILE_PREFIX BUTTON_X BUTTON_Y
#   e.g. DuringARun.sh solobench solobench "Ciag Fibonacciego jednow" Watek1 232 399
# BUTTON_X and BUTTON_Y: the middle of "Do It!" in the stored layout (120 pixels per
# inch); the desktop here has 96.
set -euo pipefail

wine_prefix=""
if [[ $1 == --wine ]]; then
    wine_prefix=$2
    shift 2
fi
program=$1
title=$2
caption=$3
file_prefix=$4
button_x=$(($5 * 96 / 120))
button_y=$(($6 * 96 / 120))

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source "$(dirname "$0")/../../scripts/lib/x11-session.sh"
work=$x11_work
results=$HOME/Watki
launch=("$program")
if [[ -n $wine_prefix ]]; then
    runner=$(dirname "$0")/../../cmake/wine-run.sh
    source "$(dirname "$0")/wine-desktop.sh"
    wine_desktop_start "$runner" "$wine_prefix" 96
    results=$wine_desktop_prefix/drive_c/users/Watki
    launch=("$runner" "$wine_desktop_prefix" "$program")
fi

visible() { [[ -n $(x11_windows_named "$1") ]]; }

fibonacci_file() { cat "$results/${file_prefix}wynik$1.txt" 2>/dev/null || true; }

# The Windows process of that name in this test's prefix (other tests run programs of
# the same name in prefixes of their own).
in_our_prefix() {  # NAME
    local process ours
    ours=$(realpath -m "$wine_desktop_prefix")
    for process in $(pgrep -x "$1" | sort -rn); do
        if tr '\0' '\n' <"/proc/$process/environ" 2>/dev/null | grep >/dev/null -xF "WINEPREFIX=$ours"; then
            echo "$process"
            return 0
        fi
    done
    return 1
}

# The processor time the program has used, in clock ticks: it grows only while a run
# computes. (Under wine, the Windows process itself, not the runner.)
processor_ticks() {
    local process=$pid
    if [[ -n $wine_prefix ]]; then
        process=$(in_our_prefix "$(basename "$program")") || {
            echo 0
            return
        }
    fi
    awk '{ print $14 + $15 }' "/proc/$process/stat" 2>/dev/null || echo 0
}
# Waits (30 s at most) until the program has computed for a tenth of a second since
# the ticks given: the run is under way.
wait_computing() {  # TICKS
    local deadline=$((SECONDS + 30))
    until (($(processor_ticks) >= $1 + 10)); do
        ((SECONDS < deadline)) || fail "the run did not begin within 30 s"
        sleep 0.02
    done
}

"${launch[@]}" >"$work/program.log" 2>&1 &
pid=$!
x11_pids+=("$pid")
window=$(x11_find_window "^$caption") || fail "no window"
x11_activate "$window"

# Answers the open message box with Return; it must close.
close_box() {
    x11_activate "$box"
    xdotool key --clearmodifiers Return
    local deadline=$((SECONDS + 30))
    while visible "^$title\$"; do
        ((SECONDS < deadline)) || fail "Return did not close the message box"
        sleep 0.1
    done
}

# Term 45 in the first box (its text is selected, so typing replaces it): seconds of
# recursion. Then Tab to the button and space to start the run.
idle=$(processor_ticks)
xdotool key --clearmodifiers 4 5 Tab space
wait_computing "$idle"
# During the run: Tab and 2 would put 25 into the second box, and Return would answer
# the message box.
xdotool key --clearmodifiers Tab 2 Return

# Term 45 takes seconds alone and minutes on a machine busy with other work: the box is
# looked for for up to five minutes.
box=$(x11_find_window "^$title\$" 0.1 300) || fail "no message box after the run"
[[ $(fibonacci_file 1) == "45 wyraz ciagu Fibonacciego to: 1134903170" ]] ||
    fail "the run did not take term 45: $(fibonacci_file 1)"
sleep 1
visible "^$title\$" || fail "a key typed during the run closed the message box"

# While the box is open, the main window's close box does nothing.
wmctrl -i -c "$window"
sleep 1
visible "^$caption" || fail "the main window closed under its message box"
kill -0 "$pid" 2>/dev/null || fail "the program ended under its message box"
close_box

# The focus is back on the button: a second run (term 45 again) shows whether the
# second box took the keys typed during the first. During it a click on "Do It!" would
# start another run, and the window is asked to close.
rm -f "$results/${file_prefix}wynik2.txt"
x11_activate "$window"
idle=$(processor_ticks)
started=$SECONDS
xdotool key --clearmodifiers space
wait_computing "$idle"
xdotool mousemove --window "$window" "$button_x" "$button_y" click 1
wmctrl -i -c "$window"
box=$(x11_find_window "^$title\$" 0.1 300) || fail "no message box after the second run"
run_seconds=$((SECONDS - started + 1))
[[ $(fibonacci_file 2) == "15 wyraz ciagu Fibonacciego to: 610" ]] ||
    fail "keys typed during the run reached the second box: $(fibonacci_file 2)"
sleep 1
visible "^$title\$" || fail "a click during the run closed the message box"
visible "^$caption" || fail "the window closed after the run"
close_box
# The click during the run started none: another run would compute at once (its
# processor time grows within a fraction of a second) and end with its box within about
# as long as this one took; for that long, neither comes.
idle=$(processor_ticks)
deadline=$((SECONDS + run_seconds))
while ((SECONDS < deadline)); do
    (($(processor_ticks) < idle + 10)) || fail "a click during the run started another run"
    ! visible "^$title\$" || fail "a click during the run started another run"
    sleep 0.1
done
visible "^$caption" || fail "the window closed after the run"

x11_activate "$window"

xdotool key --clearmodifiers alt+F4
timeout 30 tail --pid="$pid" -f /dev/null || fail "still running after Alt+F4"
status=0
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "exit code $status"
echo "$title: input during a run and closes under the message box left no trace"
