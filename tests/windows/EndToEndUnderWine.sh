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
source "$(dirname "$0")/wine-window-program.sh"
work=$x11_work
wine_desktop_start "$runner" "$prefix" 96
results=$wine_desktop_prefix/drive_c/users/Watki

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

wine_desktop_set_dpi 144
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

# Started with "start /max", the window opens maximised: it is shown with the show
# command the program was started with. Started with "start /min", the program opens
# minimised: its title window, which carries the taskbar button, is iconic and the form
# hidden; activated from the taskbar, the title window brings the form back.
state_of() { xprop -id "$1" WM_STATE _NET_WM_STATE 2>/dev/null || true; }
mapped() { xwininfo -id "$1" 2>/dev/null | grep >/dev/null 'IsViewable'; }

expect_show_command() {
    local option=$1 expected=$2 caption="Ciag Fibonacciego wielowątkowy" window="" title=""
    "$runner" "$wine_desktop_prefix" start "/$option" /unix "$multibench" \
        >"$work/start-$option.log" 2>&1 || fail "start /$option did not start the program"
    for _ in $(seq 300); do
        window=$(xdotool search --name "^$caption\$" 2>/dev/null | head -n 1 || true)
        title=$(xdotool search --name "^multibench\$" 2>/dev/null | head -n 1 || true)
        [[ -n $window && -n $title ]] && break
        sleep 0.2
    done
    [[ -n $window && -n $title ]] || fail "start /$option: no window"
    local shown=$window
    [[ $option == min ]] && shown=$title
    local state=""
    for _ in $(seq 50); do
        state=$(state_of "$shown")
        [[ $state == *"$expected"* ]] && break
        sleep 0.2
    done
    [[ $state == *"$expected"* ]] || fail "start /$option: not $expected: $state"
    if [[ $option == min ]]; then
        ! mapped "$window" || fail "start /min: the form shows beside the minimised title window"
        xdotool windowactivate "$title" 2>/dev/null || true
        for _ in $(seq 100); do
            mapped "$window" && break
            sleep 0.1
        done
        mapped "$window" || fail "start /min: activating the title window did not show the form"
        [[ $(state_of "$title") != *Iconic* ]] || fail "start /min: the title window stayed iconic"
    fi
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
