#!/usr/bin/env bash
# A run of seconds as a native client of a Wayland compositor (headless sway): the wait
# cursor shows over the window during the run and the arrow comes back with the message,
# both seen in pictures taken with the cursor; keys typed during the run leave no trace
# (the message is still there after it, the second box kept its choice); Enter closes
# the message; the compositor's close ends the program with 0. At scale 1.
#   DuringARunOnWayland.sh VIRTUAL_POINTER SOLOBENCH ARTIFACTS
set -euo pipefail

export VIRTUAL_POINTER=$1
program=$2
artifacts=$3
mkdir -p "$artifacts"
here=$(dirname "$0")
source "$here/../../scripts/lib/wayland-session.sh"
source "$here/end-to-end.sh"
work=$wayland_work
caption="Ciag Fibonacciego jednow"
title=solobench
results=$HOME/Watki

field() { cut -f "$2" <<<"$1"; }
fibonacci_file() { cat "$results/Watek1wynik$1.txt" 2>/dev/null || true; }

"$program" >"$work/program.log" 2>&1 &
pid=$!
wayland_pids+=("$pid")
window=$(wayland_find_window "^$caption") || fail "no window"
wayland_wait_focused "^$caption" || fail "the window did not get the keyboard"

# The pointer rests on the window's empty lower left, away from where the message
# comes: the cursor there is the arrow before the run and after it, and only the
# cursor changes in that square.
read -r x y width height <<<"$(field "$window" 5)"
px=$((x + 40))
py=$((y + height - 80))
wayland_point_at "$px" "$py" || fail "the pointer did not move"
sleep 0.5
cursor_square() {
    wayland_picture "$work/screen.png" cursor
    convert "$work/screen.png" -crop "64x64+$((px - 16))+$((py - 16))" +repage "$artifacts/$1"
}
cursor_square cursor-before-the-run.png

# Term 45 in the first box (its text is selected, so typing replaces it): seconds of
# recursion. Then Tab to the button and space to start the run.
idle=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
wayland_keys 4 5 Tab space
# The run is under way once the program has computed for a tenth of a second (its
# processor time grows only while a run computes; 30 s at most).
for _ in $(seq 1500); do
    (($(awk '{ print $14 + $15 }' "/proc/$pid/stat") >= idle + 10)) && break
    sleep 0.02
done
(($(awk '{ print $14 + $15 }' "/proc/$pid/stat") >= idle + 10)) || fail "the run did not begin"
cursor_square cursor-during-the-run.png
wayland_picture "$artifacts/$title-during-the-run.png" cursor
# During the run: Tab and 2 would put 25 into the second box, and Return would answer
# the message.
wayland_keys Tab 2 Return

box=$(wayland_find_window "^$title\$") || fail "no message after the run"
[[ $(fibonacci_file 1) == "45 wyraz ciagu Fibonacciego to: 1134903170" ]] ||
    fail "the run did not take term 45: $(fibonacci_file 1)"
sleep 1
wayland_visible "^$title\$" || fail "a key typed during the run closed the message"
cursor_square cursor-after-the-run.png

# Pixels that differ between two squares.
differing() { compare -metric AE "$artifacts/$1" "$artifacts/$2" null: 2>&1 || true; }
during=$(differing cursor-before-the-run.png cursor-during-the-run.png)
after=$(differing cursor-before-the-run.png cursor-after-the-run.png)
((during > 40)) || fail "the cursor during the run is the one before it ($during pixels differ)"
((after == 0)) || fail "the cursor after the run is not the one before it ($after pixels differ)"
echo "the wait cursor showed during the run ($during pixels), the arrow came back with the message"

# Enter closes the message; the focus is back on the button, and a second run (term 45
# again) shows whether the second box took the keys typed during the first.
wayland_wait_focused "^$title\$" || fail "the message did not take the keyboard"
wayland_keys Return
wayland_wait_gone "^$title\$" || fail "Enter did not close the message"
rm -f "$results/Watek1wynik2.txt"
wayland_wait_focused "^$caption" || fail "the window did not get the keyboard back"
wayland_keys space
wayland_find_window "^$title\$" >/dev/null || fail "no message after the second run"
[[ $(fibonacci_file 2) == "15 wyraz ciagu Fibonacciego to: 610" ]] ||
    fail "keys typed during the run reached the second box: $(fibonacci_file 2)"
wayland_wait_focused "^$title\$" || fail "the second message did not take the keyboard"
wayland_keys Return
wayland_wait_gone "^$title\$" || fail "Enter did not close the second message"

wayland_close_and_expect_exit_zero "$(field "$window" 1)" "$pid" "$title" "$work/program.log"
echo "$title: input during a run left no trace; the compositor's close ended it with 0"
