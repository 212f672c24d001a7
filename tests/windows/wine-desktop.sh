# Sourced after the X session helper: prepares a wine prefix for programs shown on this
# session's display. The prefix's wine server must belong to this display, so one that
# is still running is ended first, and the server ends with the script.
#   wine_desktop_start RUNNER PREFIX DPI
wine_desktop_stop() {
    WINEPREFIX=$wine_desktop_prefix timeout 30 wineserver -k 2>/dev/null || true
    WINEPREFIX=$wine_desktop_prefix timeout 30 wineserver -w 2>/dev/null || true
}

wine_desktop_start() {
    local runner=$1 dpi=$3
    wine_desktop_runner=$runner
    wine_desktop_prefix=$(realpath -m "$2")
    mkdir -p "$wine_desktop_prefix"
    wine_desktop_stop
    trap 'wine_desktop_stop; x11_cleanup' EXIT
    wine_desktop_set_dpi "$dpi"
    mkdir -p "$wine_desktop_prefix/drive_c/users/Watki"
}

# Sets the system's resolution, in the user's desktop settings where the system reads it.
# Under a heavy load wine now and then ends seconds into a session, before its first
# program has done anything: that is said, and tried once more with a new server.
wine_desktop_set_dpi() {
    local attempt status
    for attempt in 1 2; do
        status=0
        "$wine_desktop_runner" "$wine_desktop_prefix" reg add 'HKCU\Control Panel\Desktop' \
            /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null || status=$?
        ((status != 0)) || return 0
        echo "setting the desktop's resolution to $1 dpi ended with $status (attempt $attempt)" >&2
        wine_desktop_stop
    done
    return 1
}
