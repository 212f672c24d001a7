#!/usr/bin/env bash
# Which window system a window program takes in a Wayland session, where an X server
# (XWayland; Xvfb here) runs beside the compositor, as desktops set it up:
#   with Qt's Wayland plugin (qt6-wayland)       a native window of the compositor;
#   with it and QT_QPA_PLATFORM=xcb              a window on the X server;
#   without it                                   a window on the X server.
# "Without" hides the plugin in a mount namespace of the test's own; where one cannot be
# made (not root), that case says why and ends with 77, which ctest reports as skipped.
#   WaylandPlatformChoice.sh with|without PROGRAM CAPTION DESKTOP...
# (the desktops as XDG_CURRENT_DESKTOP names them)
set -euo pipefail

plugin=$1
program=$2
caption=$3
desktops=("${@:4}")
here=$(dirname "$0")
source "$here/../../scripts/lib/x11-session.sh"
x_display=$DISPLAY
source "$here/../../scripts/lib/wayland-session.sh"
trap 'wayland_cleanup; x11_cleanup' EXIT
source "$here/end-to-end.sh"
export DISPLAY=$x_display XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM

plugins=$(dirname "$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' | head -n 1)")

# Starts the program with the environment given, says where its window came
# (wayland or x11), and ends it.
where_it_runs() {
    local pid place=none
    env "$@" "$program" >"$wayland_work/program.log" 2>&1 &
    pid=$!
    for _ in $(seq 300); do
        if wayland_visible "^$caption"; then
            place=wayland
            break
        fi
        if [[ -n $(x11_windows_named "^$caption") ]]; then
            place=x11
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    [[ $place != none ]] || cat "$wayland_work/program.log" >&2
    echo "$place"
}

expect() {
    local want=$1 what=$2
    shift 2
    local got
    got=$(where_it_runs "$@")
    [[ $got == "$want" ]] || fail "$what: the window came on $got, not $want"
    echo "$what: on $want"
}

if [[ $plugin == with ]]; then
    for desktop in "${desktops[@]}"; do
        expect wayland "$desktop, with the Wayland plugin" XDG_CURRENT_DESKTOP="$desktop"
        expect x11 "$desktop, QT_QPA_PLATFORM=xcb" XDG_CURRENT_DESKTOP="$desktop" QT_QPA_PLATFORM=xcb
    done
    exit 0
fi

# Without the plugin: the platform plugins' folder seen through a copy without it.
without=$wayland_work/platforms-without-wayland
mkdir -p "$without"
cp -a "$plugins"/. "$without"/
rm -f "$without"/libqwayland-*.so
if ! unshare -m --propagation private true 2>/dev/null; then
    echo "skipped: no mount namespace here to hide the plugin in"
    exit 77
fi
export program caption wayland_work wayland_lib
export -f where_it_runs wayland_visible wayland_windows x11_windows_named
for desktop in "${desktops[@]}"; do
    got=$(unshare -m --propagation private bash -c \
        'mount --bind "$1" "$2" && where_it_runs XDG_CURRENT_DESKTOP="$3"' \
        probe "$without" "$plugins" "$desktop") || true
    [[ $got == x11 ]] || fail "$desktop, without the Wayland plugin: the window came on $got, not x11"
    echo "$desktop, without the Wayland plugin: on x11"
done
