# Sourced by the scripts that drive the window programs: a private Xvfb display with a
# window manager, and a work folder, both gone when the script ends. Sets DISPLAY,
# HOME (a fresh one holding Watki/), LC_ALL and QT_QPA_PLATFORM. X11_DPI, when set,
# is the desktop's resolution (Xft.dpi) that programs read, as a desktop sets it.

x11_work=$(mktemp -d)
x11_pids=()
x11_cleanup() {
    for pid in "${x11_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$x11_work"
}
trap x11_cleanup EXIT

export HOME=$x11_work/home LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
mkdir -p "$HOME/Watki"

# A free display number, chosen by the server itself.
exec {x11_displayfd}<> <(:)
# -noreset: the server must not reset whenever its last client leaves, or a client that
# connects at that moment (the window manager after a readiness check) is refused.
Xvfb -displayfd "$x11_displayfd" -screen 0 1280x1024x24 -dpi "${X11_DPI:-96}" -nolisten tcp -noreset \
    >"$x11_work/xvfb.log" 2>&1 &
x11_pids+=($!)
if ! read -r -t 30 x11_display <&"$x11_displayfd"; then
    echo "Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=:$x11_display
# The window manager is ready once it has named its check window on the root window.
# It is started again, three times at most, if it ends or is not ready in 20 s.
x11_wm_ready() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; }
x11_wm_started=false
for x11_attempt in 1 2 3; do
    openbox >>"$x11_work/openbox.log" 2>&1 &
    x11_wm_pid=$!
    x11_pids+=("$x11_wm_pid")
    for _ in $(seq 200); do
        x11_wm_ready && { x11_wm_started=true; break; }
        kill -0 "$x11_wm_pid" 2>/dev/null || break
        sleep 0.1
    done
    [[ $x11_wm_started == true ]] && break
    echo "the window manager did not get ready (attempt $x11_attempt):" >&2
    cat "$x11_work/openbox.log" >&2
    kill "$x11_wm_pid" 2>/dev/null || true
done
if [[ $x11_wm_started != true ]]; then
    echo "the window manager did not start:" >&2
    cat "$x11_work/openbox.log" >&2
    exit 1
fi
# The desktop's resolution, in the resource database as a desktop session sets it.
if [[ -n ${X11_DPI:-} ]]; then
    echo "Xft.dpi: $X11_DPI" | xrdb -nocpp -merge
fi

# Prints the ids of the visible windows whose name matches the pattern $1 that a user
# can see: a Windows program's title window carries the program's name too, and wine
# maps it as a window of one pixel, which is left out here.
x11_windows_named() {
    local id geometry
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | grep -o 'Geometry: [0-9]*x[0-9]*')
        [[ -n $geometry && $geometry != "Geometry: 1x"* && $geometry != *"x1" ]] && echo "$id"
    done
    return 0
}

# Prints the id of the first visible window whose name matches the pattern $1, polling
# every $2 s (0.1 when not given) for at most $3 s (60 when not given); fails when none
# shows.
x11_find_window() {
    local pattern=$1 interval=${2:-0.1} id deadline=$((SECONDS + ${3:-60}))
    while ((SECONDS < deadline)); do
        id=$(x11_windows_named "$pattern" | head -n 1)
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep "$interval"
    done
    return 1
}

# Activates the window $1 and waits until it is active: three tries of 10 s each, as
# xdotool's --sync alone waits for ever on a window the manager does not activate.
x11_activate() {
    local attempt
    for attempt in 1 2 3; do
        timeout 10 xdotool windowactivate --sync "$1" 2>/dev/null && return 0
    done
    echo "window $1 did not become active" >&2
    return 1
}
