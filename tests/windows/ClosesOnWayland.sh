#!/usr/bin/env bash
# A window program closed on a Wayland desktop ends every time, not only usually: it is
# started, run once from the keyboard, its message closed with Enter and its window with
# the compositor's close, twenty times over. Taking the connection down could hang in
# the toolkit at the end, in about one close of ten to twenty, leaving a process
# without a window.
#   ClosesOnWayland.sh PROGRAM CAPTION TIMES
set -euo pipefail

program=$1
caption=$2
times=$3
here=$(dirname "$0")
source "$here/../../scripts/lib/wayland-session.sh"
source "$here/end-to-end.sh"
work=$wayland_work
title=${program##*/}

field() { cut -f "$2" <<<"$1"; }

for ((round = 1; round <= times; round++)); do
    "$program" >"$work/$title.log" 2>&1 &
    pid=$!
    wayland_pids+=("$pid")
    window=$(wayland_find_window "^$caption") || fail "round $round: no window"
    wayland_wait_focused "^$caption" || fail "round $round: the window did not get the keyboard"
    wayland_keys Tab space
    wayland_find_window "^$title\$" >/dev/null || fail "round $round: no message"
    wayland_wait_focused "^$title\$" || fail "round $round: the message did not take the keyboard"
    wayland_keys Return
    wayland_wait_gone "^$title\$" || fail "round $round: Enter did not close the message"
    wayland_close_and_expect_exit_zero "$(field "$window" 1)" "$pid" "$title (round $round)" \
        "$work/$title.log"
done
echo "$title ended each of $times times its window was closed"
