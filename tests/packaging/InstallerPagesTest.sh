#!/usr/bin/env bash
# The installer and the uninstaller as a user clicks through them, in Polish, under wine
# on a real X server with a window manager, at 96 and 144 dpi, driven by real keys: the
# welcome, licence, folder and finish pages, then the uninstaller's confirmation and its
# last page, which says where the results stay. A picture of each page is kept (the
# empty desktop around it trimmed away).
#   InstallerPagesTest.sh BUILD_DIR ARTIFACTS
set -euo pipefail

build=$1
artifacts=$2
mkdir -p "$artifacts"

source "$(dirname "$0")/installer-session.sh"

installer=$(make_installer "$build" "$work/out")
wine_desktop_start "$runner" "$work/prefix" 96
install_dir="$wine_desktop_prefix/drive_c/Program Files/Wątki"
menu="$wine_desktop_prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Wątki"
caption="Instalator Wątki"

# A picture of the screen, trimmed to the window on the black desktop. Its name is said
# first, so that a run that stops shows where.
shoot() {
    echo "page: $1"
    sleep 1
    timeout 30 import -window root "$work/shot.png"
    convert "$work/shot.png" -trim +repage "$artifacts/$1"
}

# Waits up to 60 s for the condition given as a command.
wait_for() {
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
# The last things each of them does: the uninstall entry's size written, the entry gone.
# Until then the page's buttons are disabled, and a key pressed then is lost.
entry() {
    "$runner" "$wine_desktop_prefix" reg query \
        'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Watki' "$@" >/dev/null 2>&1
}
installed() { entry /v EstimatedSize && sleep 1; }
removed() { [[ ! -e $install_dir ]] && ! entry && sleep 1; }

# Enter on a page that comes after a long task, whose buttons a loaded machine may enable
# later than the second waited above: the key is pressed again (twice at most) when the
# screen has not changed 10 s after it.
next_page() {
    local press look same
    timeout 30 import -window root "$work/before.png"
    for press in 1 2 3; do
        xdotool key Return
        for look in $(seq 20); do
            sleep 0.5
            timeout 30 import -window root "$work/now.png"
            # compare says 0 for the same pictures, 1 for different ones, 2 when it fails.
            same=0
            compare -metric AE "$work/before.png" "$work/now.png" null: 2>/dev/null || same=$?
            ((same != 1)) || return 0
        done
        echo "the page did not change after Enter ($press)"
    done
    return 1
}

# Enter presses each page's default button: Next, I agree, Install, Next, Finish.
click_through_installer() {
    local dpi=$1 pid window
    "$runner" "$wine_desktop_prefix" "$installer" >"$work/installer-$dpi.log" 2>&1 &
    pid=$!
    window=$(x11_find_window "^$caption" 0.1 60) || fail "no installer window at $dpi dpi"
    x11_activate "$window"
    shoot "installer-${dpi}dpi-1-welcome.png"
    xdotool key Return
    shoot "installer-${dpi}dpi-2-licence.png"
    xdotool key Return
    shoot "installer-${dpi}dpi-3-folder.png"
    xdotool key Return
    wait_for installed || fail "the interactive install at $dpi dpi did not finish"
    [[ -f "$menu/Odinstaluj Wątki.lnk" ]] || fail "no shortcuts after the install at $dpi dpi"
    shoot "installer-${dpi}dpi-4-details.png"
    next_page || fail "the installer's details page stayed at $dpi dpi"
    shoot "installer-${dpi}dpi-5-finish.png"
    next_page || fail "the installer's last page stayed at $dpi dpi"
    wait "$pid" || fail "the installer ended with $? at $dpi dpi"
    wait_gone "$caption" || fail "the installer's window stayed at $dpi dpi"
    echo "installed through the pages at $dpi dpi"
}

# Confirm (Uninstall), Next, Finish.
click_through_uninstaller() {
    local dpi=$1 window
    # It starts its copy in the temporary folder and ends at once.
    WATKI_WINE_TIMEOUT=120 "$runner" "$wine_desktop_prefix" "C:\\Program Files\\Wątki\\Odinstaluj.exe" \
        >"$work/uninstaller-$dpi.log" 2>&1 || fail "the uninstaller did not start at $dpi dpi"
    window=$(x11_find_window "^Deinstalator Wątki" 0.1 60) || fail "no uninstaller window at $dpi dpi"
    x11_activate "$window"
    shoot "uninstaller-${dpi}dpi-1-confirm.png"
    xdotool key Return
    wait_for removed || fail "the interactive uninstall at $dpi dpi did not remove the programs"
    [[ ! -e $menu ]] || fail "the Start-menu folder stayed after the uninstall at $dpi dpi"
    shoot "uninstaller-${dpi}dpi-2-details.png"
    next_page || fail "the uninstaller's details page stayed at $dpi dpi"
    shoot "uninstaller-${dpi}dpi-3-finish.png"
    next_page || fail "the uninstaller's last page stayed at $dpi dpi"
    wait_gone "Deinstalator Wątki" || fail "the uninstaller's window stayed"
    echo "uninstalled through the pages at $dpi dpi"
}

for dpi in 96 144; do
    wine_desktop_set_dpi "$dpi"
    click_through_installer "$dpi"
    click_through_uninstaller "$dpi"
done
