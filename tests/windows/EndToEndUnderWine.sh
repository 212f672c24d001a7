#!/usr/bin/env bash
# Both Windows window programs as a user meets them, under wine on a real X server with
# a window manager, driven by the keyboard through XTEST: start, press "Do It!" with the
# choices as they open, answer the message box with Enter; type two choices and run
# again; close the window with Alt+F4. The result files in the prefix's C:\users\Watki\
# and the exit codes are checked; screenshots at 96 and 144 dpi are kept.
#   EndToEndUnderWine.sh PREFIX multibench.exe solobench.exe ARTIFACTS
set -euo pipefail

prefix=$1
multibench=$2
solobench=$3
artifacts=$4
runner=$(dirname "$0")/../../cmake/wine-run.sh
mkdir -p "$artifacts"

source "$(dirname "$0")/../../scripts/lib/x11-session.sh"
source "$(dirname "$0")/end-to-end.sh"
source "$(dirname "$0")/wine-desktop.sh"
work=$x11_work
wine_desktop_start "$runner" "$prefix" 96
results=$wine_desktop_prefix/drive_c/users/Watki

# Sets the system's resolution, as the user's desktop settings hold it.
set_dpi() {
    "$runner" "$wine_desktop_prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d "$1" /f >/dev/null
}

# Presses "Do It!" with the keys given, answers the box with Enter; the box must be
# captioned with the title. Saves a screenshot of it as $3 when given.
run_once() {
    local title=$1 keys=$2 shot=${3:-}
    # shellcheck disable=SC2086
    xdotool key --clearmodifiers $keys
    local box
    box=$(x11_find_window "^$title\$") || fail "$title: no message box captioned '$title'"
    if [[ -n $shot ]]; then
        sleep 0.5
        import -window root "$shot"
    fi
    xdotool windowactivate --sync "$box" key --clearmodifiers Return
    wait_gone "$title" || fail "$title: Enter did not close the message box"
}

# run_program PROGRAM CAPTION TITLE DPI [typed]: with "typed", the second run takes 25
# in the first box and 35 in the second, typed and completed.
run_program() {
    local program=$1 caption=$2 title=$3 dpi=$4 typed=${5:-}
    local pid window="" attempt
    # Now and then (about one run in ten of the whole suite, never alone) wine shows no
    # window for a program it started: what it said and what the display holds are
    # printed, and the program is started once more.
    for attempt in 1 2; do
        "$runner" "$wine_desktop_prefix" "$program" >"$work/$title.log" 2>&1 &
        pid=$!
        x11_pids+=("$pid")
        window=$(x11_find_window "^$caption" 0.1 30) && break
        echo "$title: no window after 30 s (attempt $attempt); the program said:" >&2
        cat "$work/$title.log" >&2
        echo "the windows on the display:" >&2
        xwininfo -root -tree | grep -E '"[^"]+"' >&2 || true
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [[ -n $window ]] || fail "$title: no window captioned '$caption'"
    xdotool windowactivate --sync "$window"
    sleep 0.5
    import -window root "$artifacts/$title-${dpi}dpi-window.png"
    # The form belongs to the application's title window, which carries the title for
    # the taskbar and is no more than a pixel on the X desktop.
    local owner=""
    for _ in $(seq 50); do
        owner=$(xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -o '0x[0-9a-f]*' || true)
        [[ -n $owner ]] && break
        sleep 0.1
    done
    [[ -n $owner ]] || fail "$title: the window belongs to no title window"
    [[ $(xprop -id "$owner" WM_NAME) == *"= \"$title\"" ]] ||
        fail "$title: the title window is $(xprop -id "$owner" WM_NAME)"
    [[ $(xdotool getwindowgeometry "$owner") == *"Geometry: 1x1"* ]] ||
        fail "$title: the title window shows as $(xdotool getwindowgeometry "$owner")"

    if ((dpi > 120)); then
        # The window keeps its stored size while the layout grows: scrolled fully right
        # with the mouse on the horizontal bar's right arrow, every label's end shows.
        eval "$(xdotool getwindowgeometry --shell "$window")"
        xdotool mousemove --window "$window" $((WIDTH - 40)) $((HEIGHT - 10)) \
            click --repeat 80 --delay 10 1
        sleep 0.5
        import -window root "$artifacts/$title-${dpi}dpi-window-scrolled-right.png"
        xdotool mousemove --window "$window" 10 $((HEIGHT - 10)) click --repeat 80 --delay 10 1
        xdotool windowactivate --sync "$window"
    fi
    # The focus starts in the first choice box; Tab moves it to the button.
    run_once "$title" "Tab space" "$artifacts/$title-${dpi}dpi-message.png"
    if [[ -n $typed ]]; then
        # From the button back to the first box, whose text the focus marks: "2"
        # completes to 25; past the button to the second box: "3" completes to 35.
        xdotool windowactivate --sync "$window"
        run_once "$title" "shift+Tab 2 Tab Tab 3 shift+Tab space"
    fi

    close_and_expect_exit_zero "$window" "$pid" "$title" "$work/$title.log"
    echo "$title at $dpi dpi: window, message box and exit code 0 as expected"
}

# The files of the last run of each program.
expect_results() {
    local prefix=$1 first=$2 second=$3
    expect_fibonacci_file "$results/${prefix}wynik1.txt" "$first"
    expect_fibonacci_file "$results/${prefix}wynik2.txt" "$second"
    expect_fibonacci_file "$results/${prefix}wynik3.txt" "15 wyraz ciagu Fibonacciego to: 610"
    for slot in 1 2; do expect_sorted_array_file "$results/${prefix}tablica$slot.txt"; done
}

rm -rf "$results" && mkdir -p "$results"
run_program "$multibench" "Ciag Fibonacciego wielow" multibench 96
run_program "$solobench" "Ciag Fibonacciego jednow" solobench 96
for prefix in WieleWat Watek1; do
    expect_results $prefix "15 wyraz ciagu Fibonacciego to: 610" "15 wyraz ciagu Fibonacciego to: 610"
done
[[ $(ls "$results" | wc -l) -eq 10 ]] || fail "not exactly ten result files"
echo "the default runs made the ten result files as expected"

set_dpi 144
run_program "$multibench" "Ciag Fibonacciego wielow" multibench 144 typed
run_program "$solobench" "Ciag Fibonacciego jednow" solobench 144 typed
for prefix in WieleWat Watek1; do
    expect_results $prefix "25 wyraz ciagu Fibonacciego to: 75025" \
        "35 wyraz ciagu Fibonacciego to: 9227465"
done
echo "the typed choices reached the result files"

# Renamed, the program takes its title from the new name: up to the first full stop,
# the first letter as it is and the rest in lower case.
cp "$multibench" "$work/MultiBench.Test.exe"
run_program "$work/MultiBench.Test.exe" "Ciag Fibonacciego wielow" Multibench 144

# Started with "start /max" or "start /min", the window opens maximised or minimised: it
# is shown with the show command the program was started with.
expect_show_command() {
    local option=$1 expected=$2 caption="Ciag Fibonacciego wielowątkowy" window=""
    "$runner" "$wine_desktop_prefix" start "/$option" /unix "$multibench" \
        >"$work/start-$option.log" 2>&1 || fail "start /$option did not start the program"
    for _ in $(seq 300); do
        window=$(xdotool search --name "^$caption\$" 2>/dev/null | head -n 1 || true)
        [[ -n $window ]] && break
        sleep 0.2
    done
    [[ -n $window ]] || fail "start /$option: no window"
    local state=""
    for _ in $(seq 50); do
        state=$(xprop -id "$window" WM_STATE _NET_WM_STATE 2>/dev/null || true)
        [[ $state == *"$expected"* ]] && break
        sleep 0.2
    done
    [[ $state == *"$expected"* ]] || fail "start /$option: not $expected: $state"
    # A minimised window comes back first; a busy desktop may take a second try.
    # (Mapped or not: a minimised window is not visible, yet still there.)
    exists() { [[ -n $(xdotool search --name "^$caption\$" 2>/dev/null) ]]; }
    for _ in 1 2 3; do
        timeout 20 xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 \
            2>/dev/null || true
        for _ in $(seq 100); do
            exists || break
            sleep 0.1
        done
        exists || break
    done
    ! exists || fail "start /$option: Alt+F4 did not close the window"
    echo "start /$option: the window opened $expected"
}
expect_show_command max _NET_WM_STATE_MAXIMIZED_VERT
expect_show_command min Iconic
