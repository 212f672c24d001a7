# Sourced after the X session, end-to-end and wine desktop helpers: one window program
# as a user meets it under wine. Reads $runner (wine-run.sh), $wine_desktop_prefix,
# $work (a folder for the programs' logs) and $artifacts (where screenshots go).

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
    x11_activate "$box"
    xdotool key --clearmodifiers Return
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
    x11_activate "$window"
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
        x11_activate "$window"
    fi
    # The focus starts in the first choice box; Tab moves it to the button.
    run_once "$title" "Tab space" "$artifacts/$title-${dpi}dpi-message.png"
    if [[ -n $typed ]]; then
        # From the button back to the first box, whose text the focus marks: "2"
        # completes to 25; past the button to the second box: "3" completes to 35.
        x11_activate "$window"
        run_once "$title" "shift+Tab 2 Tab Tab 3 shift+Tab space"
    fi

    close_and_expect_exit_zero "$window" "$pid" "$title" "$work/$title.log"
    echo "$title at $dpi dpi: window, message box and exit code 0 as expected"
}

