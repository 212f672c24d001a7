#!/usr/bin/env bash
# Makes the Windows installer from the build and checks, in a fresh wine prefix on a real
# X server, what a classroom's silent set-up gives: the programs byte for byte in the
# install folder, the Start-menu shortcuts, the uninstall entry, the result folder; a
# run of comparebench and of multibench from the install folder saving their results; a
# silent uninstall that removes everything of the programs and keeps the results; two
# installs and one uninstall leaving nothing; an installation that finishes when the
# system refuses the result folder's grant, and asks for it by the Users group's SID.
#   InstallerTest.sh BUILD_DIR ARTIFACTS REFUSING_ICACLS multibench.exe solobench.exe
#                    lockdemo.exe comparebench.exe
set -euo pipefail

build=$1
artifacts=$2
refusing_icacls=$3
declare -A built=([multibench]=$4 [solobench]=$5 [lockdemo]=$6 [comparebench]=$7)
mkdir -p "$artifacts"

source "$(dirname "$0")/installer-session.sh"
source "$here/../windows/wine-window-program.sh"

installer=$(make_installer "$build" "$work/out")
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
echo "installer: $(basename "$installer"), $(stat -c %s "$installer") bytes"

wine_desktop_start "$runner" "$work/prefix" 96
drive=$wine_desktop_prefix/drive_c
# The installer makes the result folder: the prefix starts without it.
rmdir "$drive/users/Watki"
install_dir="$drive/Program Files/Wątki"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Wątki"
results=$drive/users/Watki
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Watki'
wine() { "$runner" "$wine_desktop_prefix" "$@"; }

install_silently() {
    local status=0
    wine "${1:-$installer}" /S >"$work/install.log" 2>&1 || status=$?
    if ((status != 0)); then
        cat "$work/install.log" >&2
        fail "the silent install ended with $status"
    fi
}

# The uninstaller copies itself elsewhere and runs from there, so the call returns
# before the work is done. It removes the files, then the shortcuts, then the uninstall
# entry: it has done when all three are gone (or, after 30 s, expect_removed says what
# stayed).
uninstall_silently() {
    wine "C:\\Program Files\\Wątki\\Odinstaluj.exe" /S >"$work/uninstall.log" 2>&1 ||
        fail "the silent uninstall ended with $?"
    local deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        if [[ ! -e $install_dir && ! -e $menu && -z $(uninstall_entry) ]]; then return 0; fi
        sleep 0.2
    done
}

# The uninstall entry as the registry holds it, one "name=value" a line, sorted.
uninstall_entry() {
    rm -f "$work/entry.reg"
    wine reg export "$key" 'C:\entry.reg' /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$drive/entry.reg" | tr -d '\r' | sed -n 's/^"\([^"]*\)"=/\1=/p' |
        sort
    rm -f "$drive/entry.reg"
}

shortcut() { python3 "$here/ReadShortcut.py" "$menu/$1.lnk"; }

expect_installed() {
    local program
    (cd "$install_dir" && ls | sort) >"$work/installed"
    printf '%s\n' LICENSE.txt Odinstaluj.exe README.txt comparebench.exe lockdemo.exe \
        multibench.exe solobench.exe >"$work/expected"
    diff -u "$work/expected" "$work/installed" || fail "the install folder holds other files"
    for program in "${!built[@]}"; do
        cmp "${built[$program]}" "$install_dir/$program.exe" ||
            fail "$program.exe is not the one built"
    done

    printf '%s\n' 'Odinstaluj Wątki.lnk' 'Porównanie wątków.lnk' 'Przeczytaj mnie.lnk' \
        'Eksperyment z zamkami.lnk' \
        comparebench.lnk lockdemo.lnk multibench.lnk solobench.lnk | LC_ALL=C sort >"$work/expected"
    (cd "$menu" && ls | LC_ALL=C sort) >"$work/shortcuts"
    diff -u "$work/expected" "$work/shortcuts" || fail "the Start-menu folder holds other entries"
    local folder='C:\\Program Files\\Wątki'
    for program in multibench solobench lockdemo; do
        shortcut $program >"$work/$program.json"
        grep -qF "\"target\": \"$folder\\\\$program.exe\"" "$work/$program.json" ||
            fail "the $program shortcut: $(cat "$work/$program.json")"
        grep -qF "\"folder\": \"$folder\"" "$work/$program.json" ||
            fail "the $program shortcut opens elsewhere: $(cat "$work/$program.json")"
    done
    grep -qF '"comment": "Ciag Fibonacciego wielowątkowy"' "$work/multibench.json" ||
        fail "the multibench shortcut's comment: $(cat "$work/multibench.json")"
    grep -qF '"comment": "Ciag Fibonacciego jednowątkowy"' "$work/solobench.json" ||
        fail "the solobench shortcut's comment: $(cat "$work/solobench.json")"
    # The comparison asks for the guess and opens its report from its own console, in
    # the install folder.
    shortcut 'Porównanie wątków' >"$work/report.json"
    grep -qF "\"target\": \"$folder\\\\comparebench.exe\"" "$work/report.json" &&
        grep -qF '"arguments": "--open --ask-guess --ask-class"' "$work/report.json" &&
        grep -qF "\"folder\": \"$folder\"" "$work/report.json" ||
        fail "the report's shortcut: $(cat "$work/report.json")"
    # The experiment asks for the class board's address, opens its page and sends.
    shortcut 'Eksperyment z zamkami' >"$work/experiment.json"
    grep -qF "\"target\": \"$folder\\\\lockdemo.exe\"" "$work/experiment.json" &&
        grep -qF '"arguments": "--experiment --open --ask-class"' "$work/experiment.json" ||
        fail "the experiment's shortcut: $(cat "$work/experiment.json")"
    # The console for options: cmd in the user's own Documents\Wątki, the install folder
    # first on its PATH, nothing run from the folder it stands in.
    shortcut comparebench >"$work/comparebench.json"
    grep -qF '"target": "C:\\windows\\system32\\cmd.exe"' "$work/comparebench.json" &&
        grep -qF 'set NoDefaultCurrentDirectoryInExePath=1' "$work/comparebench.json" &&
        grep -qF "set \\\"PATH=$folder;%PATH%\\\"" "$work/comparebench.json" &&
        grep -qF 'cd /d \"%USERPROFILE%\\Documents\\Wątki\"' "$work/comparebench.json" ||
        fail "the comparebench shortcut: $(cat "$work/comparebench.json")"
    # No entry stands in the result folder every user may change.
    for entry in "$menu"/*.lnk; do
        python3 "$here/ReadShortcut.py" "$entry" | grep >/dev/null -iF '"folder": "C:\\Users\\Watki' &&
            fail "$(basename "$entry") stands in the shared result folder"
    done
    shortcut 'Przeczytaj mnie' | grep >/dev/null -F "\"target\": \"$folder\\\\README.txt\"" ||
        fail "the read-me shortcut: $(shortcut 'Przeczytaj mnie')"
    shortcut 'Odinstaluj Wątki' | grep >/dev/null -F "\"target\": \"$folder\\\\Odinstaluj.exe\"" ||
        fail "the uninstaller's shortcut: $(shortcut 'Odinstaluj Wątki')"

    uninstall_entry >"$work/entry"
    # As a .reg file writes them: backslashes and quotes escaped.
    sed "s/@VERSION@/$version/" >"$work/expected" <<'EOF'
DisplayIcon="C:\\Program Files\\Wątki\\multibench.exe,0"
DisplayName="Wątki"
DisplayVersion="@VERSION@"
InstallLocation="C:\\Program Files\\Wątki"
NoModify=dword:00000001
NoRepair=dword:00000001
Publisher="Watki developers"
QuietUninstallString="\"C:\\Program Files\\Wątki\\Odinstaluj.exe\" /S"
UninstallString="\"C:\\Program Files\\Wątki\\Odinstaluj.exe\""
EOF
    grep -v '^EstimatedSize=' "$work/entry" | diff -u "$work/expected" - ||
        fail "the uninstall entry differs"
    # The size in KiB, as the folder holds it (each file rounded).
    local size bytes
    size=$((16#$(sed -n 's/^EstimatedSize=dword:\(.*\)/\1/p' "$work/entry")))
    bytes=$(du -sb "$install_dir" | cut -f1)
    ((size * 1024 >= bytes - 16384 && size * 1024 <= bytes + 16384)) ||
        fail "EstimatedSize is $size KiB for $bytes bytes"
    [[ -d $results ]] || fail "no result folder C:\\users\\Watki"
}

expect_removed() {
    [[ ! -e $install_dir ]] || fail "the install folder is left"
    [[ ! -e $menu ]] || fail "the Start-menu folder is left"
    [[ -z $(uninstall_entry) ]] || fail "the uninstall entry is left"
}

# On a Windows older than 10 (1607) the programs cannot start: the installer refuses,
# having installed nothing.
wine winecfg -v win7 >/dev/null 2>&1
status=0
wine "$installer" /S >"$work/install.log" 2>&1 || status=$?
((status == 2)) || fail "on Windows 7 the installer ended with $status"
[[ ! -e $install_dir && ! -e $results ]] || fail "on Windows 7 the installer installed"
wine winecfg -v win10 >/dev/null 2>&1
echo "on Windows 7 the installer refused"

install_silently
expect_installed
echo "installed silently: the four programs as built, six shortcuts, the uninstall entry"

# From the install folder, with the result folder the installer made.
wine "C:\\Program Files\\Wątki\\comparebench.exe" --runs 1 15 15 15 50 50 \
    >"$work/comparebench.log" 2>&1 || {
    cat "$work/comparebench.log" >&2
    fail "comparebench from the install folder ended with $?"
}
for prefix in WieleWat Watek1; do
    for slot in 1 2 3; do
        expect_fibonacci_file "$results/${prefix}wynik$slot.txt" "15 wyraz ciagu Fibonacciego to: 610"
    done
    for slot in 1 2; do expect_sorted_array_file "$results/${prefix}tablica$slot.txt"; done
done
echo "comparebench from the install folder saved the ten result files"
rm -f "$results"/*
run_program "C:\\Program Files\\Wątki\\multibench.exe" "Ciag Fibonacciego wielow" multibench 96
for slot in 1 2 3; do
    expect_fibonacci_file "$results/WieleWatwynik$slot.txt" "15 wyraz ciagu Fibonacciego to: 610"
done
echo "multibench from the install folder saved its results"

uninstall_silently
expect_removed
[[ $(ls "$results" | wc -l) -eq 5 ]] || fail "the results did not stay: $(ls "$results")"
echo "uninstalled silently: nothing of the programs left, the results kept"

# Over an older version, then over the same one: one entry, one set of shortcuts, the
# new version's; one uninstall removes it all.
older=$(make_installer "$build" "$work/older" -D CPACK_PACKAGE_VERSION=0.9.0)
install_silently "$older"
[[ $(uninstall_entry) == *'DisplayVersion="0.9.0"'* ]] || fail "the older version did not install"
install_silently
install_silently
expect_installed
uninstall_silently
expect_removed
echo "installed over an older version and again, uninstalled once: nothing of the programs left"

# A system that refuses the grant: the installation still completes. The stand-in
# icacls records how it was asked.
rm -rf "$results"
cp "$refusing_icacls" "$drive/windows/system32/icacls.exe"
WATKI_WINE_OVERRIDES="icacls.exe=n" install_silently
[[ -f $drive/windows/system32/refused-icacls.txt ]] || fail "the installer never asked icacls"
asked=$(cat "$drive/windows/system32/refused-icacls.txt")
[[ $asked == *'"C:\Users\Watki" /grant "*S-1-5-32-545:(OI)(CI)M"' ]] ||
    fail "icacls was asked: $asked"
expect_installed
echo "with the grant refused the installation completed; asked: $asked"
