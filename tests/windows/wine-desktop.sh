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
wine_desktop_set_dpi() {
    "$wine_desktop_runner" "$wine_desktop_prefix" reg add 'HKCU\Control Panel\Desktop' \
        /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}
