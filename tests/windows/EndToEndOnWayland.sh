#!/usr/bin/env bash
# Both window programs as a user meets them on a Wayland desktop, as native clients of
# a real compositor (headless sway, no X server) with the output's scale given: start,
# the window with the keyboard and the app id of its desktop entry, "Do It!" pressed
# from the keyboard, the message as a window of its own that takes the keyboard, Enter
# closes it, the compositor's close ends the program with 0; then the ten result files.
# Pictures of each window and message are kept in the artifacts folder.
#   EndToEndOnWayland.sh SCALE MULTIBENCH SOLOBENCH ARTIFACTS
set -euo pipefail

export WAYLAND_SCALE=$1
multibench=$2
solobench=$3
artifacts=$4
mkdir -p "$artifacts"
here=$(dirname "$0")

source "$here/../../scripts/lib/wayland-session.sh"
source "$here/end-to-end.sh"
work=$wayland_work

# The window's line: id, focus, app id, outer and contents rectangles, title.
field() { cut -f "$2" <<<"$1"; }

# run_program PROGRAM CAPTION TITLE: the message is captioned with TITLE, which the
# program takes from the name of its executable.
run_program() {
    local program=$1 caption=$2 title=$3 name=${1##*/}
    "$program" >"$work/$title.log" 2>&1 &
    local pid=$!
    wayland_pids+=("$pid")

    local window id
    window=$(wayland_find_window "^$caption") || fail "$title: no window captioned '$caption'"
    id=$(field "$window" 1)
    wayland_wait_focused "^$caption" || fail "$title: the new window did not get the keyboard"
    # The app id names the desktop entry, through which the dock shows the program's
    # icon and puts the window with its launcher.
    local entry=$here/../../packaging/org.example.watki.$name.desktop
    if [[ -f $entry ]]; then
        [[ $(field "$window" 3) == "org.example.watki.$name" ]] ||
            fail "$title: app id '$(field "$window" 3)' names no desktop entry"
        local icon
        icon=$(grep '^Icon=' "$entry" | cut -d= -f2)
        [[ -f $here/../../packaging/icons/$icon.svg ]] || fail "$title: the entry's icon is missing"
    fi
    sleep 0.5
    wayland_picture "$artifacts/$title-window.png"

    # The focus starts in the first choice box; Tab moves it to the button.
    wayland_keys Tab space
    local box
    box=$(wayland_find_window "^$title\$") || fail "$title: no message captioned '$title'"
    [[ $(field "$box" 1) != "$id" ]] || fail "$title: the message is not a window of its own"
    wayland_wait_focused "^$title\$" || fail "$title: the message did not take the keyboard"
    sleep 0.5
    wayland_picture "$artifacts/$title-message.png"
    wayland_keys Return
    wayland_wait_gone "^$title\$" || fail "$title: Enter did not close the message"

    wayland_close_and_expect_exit_zero "$id" "$pid" "$title" "$work/$title.log"
    echo "$title: window, message and exit code 0 as expected at scale $WAYLAND_SCALE"
}

run_program "$multibench" "Ciag Fibonacciego wielow" multibench
run_program "$solobench" "Ciag Fibonacciego jednow" solobench

expect_ten_default_result_files "$HOME/Watki"

# Renamed, the program takes its title from the new name.
cp "$multibench" "$work/MultiBench.Test"
run_program "$work/MultiBench.Test" "Ciag Fibonacciego wielow" Multibench
