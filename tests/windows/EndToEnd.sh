#!/usr/bin/env bash
# Both window programs as a user meets them, on a real X server (Xvfb with a window
# manager): start, press "Do It!" from the keyboard, answer the message box with
# Enter, close the window; then the ten result files and the exit codes are checked.
# Screenshots of each window and message box are kept in the artifacts folder.
set -euo pipefail

multibench=$1
solobench=$2
artifacts=$3
mkdir -p "$artifacts"

source "$(dirname "$0")/../../scripts/lib/x11-session.sh"
source "$(dirname "$0")/end-to-end.sh"
work=$x11_work

# run_program PROGRAM CAPTION TITLE: the message box is captioned with TITLE, which the
# program takes from the name of its executable.
run_program() {
    # The caption's ASCII beginning is enough to find the window: xdotool matches
    # names byte by byte.
    local program=$1 caption=$2 title=$3
    "$program" >"$work/$title.log" 2>&1 &
    local pid=$!
    x11_pids+=("$pid")

    local window
    window=$(x11_find_window "^$caption") || fail "$title: no window captioned '$caption'"
    x11_activate "$window"
    sleep 0.5
    import -window root "$artifacts/$title-window.png"
    # Taskbars show the short icon name: the application title, not the caption.
    local icon_name
    icon_name=$(xprop -id "$window" _NET_WM_ICON_NAME)
    [[ $icon_name == *"= \"$title\"" ]] || fail "$title: icon name is $icon_name"
    # The program's own icon, and the desktop entry it belongs to, which task bars use
    # to put the running window with its launcher.
    local icon
    icon=$(xprop -id "$window" _NET_WM_ICON | sed -n 1p)  # reads all: no broken pipe
    [[ $icon == "_NET_WM_ICON(CARDINAL) = "* ]] || fail "$title: the window has no icon: $icon"
    local entry
    entry=$(dirname "$0")/../../packaging/org.example.watki.${program##*/}.desktop
    if [[ -f $entry ]]; then
        local class
        class=$(grep '^StartupWMClass=' "$entry" | cut -d= -f2)
        [[ -n $class && $(xprop -id "$window" WM_CLASS) == *"\"$class\""* ]] ||
            fail "$title: WM_CLASS $(xprop -id "$window" WM_CLASS) is not the entry's '$class'"
    fi

    # The focus starts in the first choice box; Tab moves it to the button.
    xdotool key --clearmodifiers Tab space
    local box
    box=$(x11_find_window "^$title\$") || fail "$title: no message box captioned '$title'"
    sleep 0.5
    import -window root "$artifacts/$title-message.png"
    x11_activate "$box"
    xdotool key --clearmodifiers Return
    wait_gone "$title" || fail "$title: Enter did not close the message box"

    close_and_expect_exit_zero "$window" "$pid" "$title" "$work/$title.log"
    echo "$title: window, message box and exit code 0 as expected"
}

run_program "$multibench" "Ciag Fibonacciego wielow" multibench
run_program "$solobench" "Ciag Fibonacciego jednow" solobench

expect_ten_default_result_files "$HOME/Watki"

# Renamed, the program takes its title from the new name: up to the first full stop,
# the first letter as it is and the rest in lower case.
cp "$multibench" "$work/MultiBench.Test"
run_program "$work/MultiBench.Test" "Ciag Fibonacciego wielow" Multibench
