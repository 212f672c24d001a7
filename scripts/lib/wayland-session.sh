# Sourced by the scripts that drive the window programs on Wayland: a private headless
# sway (a real compositor, native clients only: no X server behind it), one keyboard
# that stays for the whole session (wtype) and one pointer (the tests' virtual_pointer),
# and a work folder, all gone when the script ends. WAYLAND_SCALE, when set, is the
# output's scale, as a desktop's display settings set it (1, 1.25, 2...).
#
# sway refuses to run as root: run by root, it runs as a user of its own (made once),
# and the programs, still root, reach it by the socket's full path. Sets
# WAYLAND_DISPLAY, SWAYSOCK, XDG_RUNTIME_DIR, HOME (a fresh one holding Watki/), LC_ALL
# and QT_QPA_PLATFORM=wayland, and unsets DISPLAY.
#   VIRTUAL_POINTER: the path of the tests' pointer program (tests/wayland), for the
#   scripts that point.

wayland_work=$(mktemp -d)
wayland_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
wayland_pids=()
wayland_cleanup() {
    local status=$?
    # What a failure leaves to read: the windows there were, and every log of the session.
    if ((status != 0)) && [[ -n ${SWAYSOCK:-} ]]; then
        echo "windows at the end (id, focus, app id, frame, contents, title):" >&2
        if timeout 10 swaymsg -t get_tree -r >"$wayland_work/tree.json" 2>&1; then
            local windows
            windows=$(/usr/bin/python3 "$wayland_lib/sway-windows.py" <"$wayland_work/tree.json")
            echo "${windows:-(none)}" >&2
        else
            echo "(no answer from the compositor: $(head -c 300 "$wayland_work/tree.json"))" >&2
        fi
        for log in "$wayland_work"/*.log; do
            [[ -s $log ]] && { echo "--- ${log##*/}" >&2; tail -n 20 "$log" >&2; }
        done
    fi
    [[ -z ${wayland_pointer:-} ]] || exec {wayland_pointer}>&-
    for pid in "${wayland_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$wayland_work"
}
trap wayland_cleanup EXIT

wayland_user=watki-compositor
sway_as=()
if [[ $(id -u) -eq 0 ]]; then
    # Two sessions starting at once may both find no such user: the second one's useradd
    # then fails because the first has made it, which is as good.
    id "$wayland_user" >/dev/null 2>&1 ||
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
            "$wayland_user" 2>/dev/null || id "$wayland_user" >/dev/null
    sway_as=(setpriv --reuid="$wayland_user" --regid="$(id -g "$wayland_user")" --clear-groups)
    chmod 755 "$wayland_work"
fi

# The compositor's runtime folder, its own; the programs get another.
compositor_runtime=$wayland_work/compositor
mkdir -m 700 "$compositor_runtime"
[[ ${#sway_as[@]} -eq 0 ]] || chown "$wayland_user" "$compositor_runtime"
export XDG_RUNTIME_DIR=$wayland_work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A desktop of 1280x1024 logical pixels at every scale, its pixels that many times
# more. Windows float as on a desktop rather than tiling the screen; no X clients.
wayland_scale=${WAYLAND_SCALE:-1}
wayland_pixels=$(awk -v s="$wayland_scale" 'BEGIN { printf "%dx%d", 1280 * s, 1024 * s }')
cat >"$wayland_work/sway.config" <<EOF
xwayland disable
output HEADLESS-1 resolution $wayland_pixels position 0 0 scale $wayland_scale
for_window [app_id=".*"] floating enable
focus_follows_mouse no
seat seat0 xcursor_theme Adwaita 24
EOF
chmod 644 "$wayland_work/sway.config"

"${sway_as[@]}" env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$compositor_runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$wayland_work/sway.config" >"$wayland_work/sway.log" 2>&1 &
wayland_pids+=($!)
for _ in $(seq 200); do
    [[ -S $compositor_runtime/wayland-1 ]] && compgen -G "$compositor_runtime/sway-ipc.*.sock" >/dev/null &&
        break
    sleep 0.1
done
if [[ ! -S $compositor_runtime/wayland-1 ]]; then
    echo "sway did not start:" >&2
    cat "$wayland_work/sway.log" >&2
    exit 1
fi
export WAYLAND_DISPLAY=$compositor_runtime/wayland-1
SWAYSOCK=$(compgen -G "$compositor_runtime/sway-ipc.*.sock" | head -n 1)
export SWAYSOCK
unset DISPLAY
export HOME=$wayland_work/home LC_ALL=C.UTF-8 QT_QPA_PLATFORM=wayland
mkdir -p "$HOME/Watki"

# The keyboard. Without input devices the seat has a keyboard only while some virtual
# keyboard exists: one that stays for the whole session (wtype waiting half an hour)
# keeps the window's keyboard focus between two typings, each by a wtype of its own,
# so that no first key comes before its keymap.
wtype -s 1800000 >"$wayland_work/wtype.log" 2>&1 &
wayland_pids+=($!)

# The pointer, at the top left until moved, when the script names its program.
if [[ -n ${VIRTUAL_POINTER:-} ]]; then
    mkfifo -m 600 "$wayland_work/pointer" "$wayland_work/pointer.out"
    "$VIRTUAL_POINTER" 1280 1024 <"$wayland_work/pointer" >"$wayland_work/pointer.out" \
        2>"$wayland_work/pointer.log" &
    wayland_pids+=($!)
    exec {wayland_pointer}>"$wayland_work/pointer"
    exec {wayland_pointer_answers}<"$wayland_work/pointer.out"
    if ! read -r -t 10 answer <&"$wayland_pointer_answers" || [[ $answer != ready ]]; then
        echo "the virtual pointer did not start: $(cat "$wayland_work/pointer.log")" >&2
        exit 1
    fi
fi

# Moves the pointer to X Y (logical pixels) and waits until the compositor has it.
wayland_point_at() {
    local answer
    echo "move $1 $2" >&"$wayland_pointer"
    read -r -t 10 answer <&"$wayland_pointer_answers" && [[ $answer == moved ]]
}

# Types keys by their names (Tab, Return, space, 4...) as wtype -k takes them.
wayland_keys() {
    local args=() key
    for key in "$@"; do args+=(-k "$key"); done
    wtype "${args[@]}"
}

# One line for each window: id, focus (1 or 0), app id, rectangle with frame, rectangle
# of the contents, title; tabs between them.
wayland_windows() {
    swaymsg -t get_tree -r | /usr/bin/python3 "$wayland_lib/sway-windows.py"
}

# Prints the line of the first window whose title matches the pattern $1 (extended
# regular expression), waiting up to $2 s (60 when not given); fails when none shows.
wayland_find_window() {
    local deadline=$((SECONDS + ${2:-60})) line
    while ((SECONDS < deadline)); do
        line=$(wayland_windows | awk -F'\t' -v pattern="$1" '$6 ~ pattern { print; exit }')
        [[ -n $line ]] && { echo "$line"; return 0; }
        sleep 0.1
    done
    return 1
}

# Whether a window whose title matches $1 is there.
wayland_visible() { [[ -n $(wayland_windows | awk -F'\t' -v pattern="$1" '$6 ~ pattern') ]]; }

# Waits up to 30 s until no window's title matches $1.
wayland_wait_gone() {
    for _ in $(seq 300); do
        wayland_visible "$1" || return 0
        sleep 0.1
    done
    return 1
}

# Waits up to 10 s until the window whose title matches $1 has the keyboard.
wayland_wait_focused() {
    for _ in $(seq 100); do
        [[ -n $(wayland_windows | awk -F'\t' -v pattern="$1" '$2 == 1 && $6 ~ pattern') ]] &&
            return 0
        sleep 0.1
    done
    return 1
}

# Asks the window with id $1 to close, as the compositor's close does (a title bar's
# button, or the desktop's close shortcut).
wayland_close() { swaymsg "[con_id=$1] kill" >/dev/null; }

# A picture of the whole output, with the pointer when $2 is "cursor".
wayland_picture() {
    local args=()
    [[ ${2:-} == cursor ]] && args=(-c)
    grim "${args[@]}" "$1"
}
