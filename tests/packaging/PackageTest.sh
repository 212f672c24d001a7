#!/usr/bin/env bash
# Makes the Debian package from the build and checks it as a user's system would see
# it: its contents, Debian's own checker (lintian, no error and no warning), its desktop
# entries and AppStream metadata, its manual pages, its dependencies, and lockdemo run
# from the unpacked package.
#   PackageTest.sh BUILD_DIR LOCKDEMO_CHECK
set -euo pipefail

build=$1
lockdemo_check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
}
package=$(ls "$work"/out/*.deb)
echo "package: $(basename "$package")"

dpkg-deb -c "$package" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/contents"
for path in \
    /usr/bin/multibench /usr/bin/solobench /usr/bin/lockdemo /usr/bin/comparebench \
    /usr/bin/classboard /usr/share/applications/org.example.watki.classboard.desktop \
    /usr/share/icons/hicolor/scalable/apps/classboard.svg \
    /usr/share/metainfo/org.example.watki.classboard.metainfo.xml \
    /usr/share/man/man1/classboard.1.gz \
    /usr/share/applications/org.example.watki.multibench.desktop \
    /usr/share/applications/org.example.watki.solobench.desktop \
    /usr/share/applications/org.example.watki.lockdemo.desktop \
    /usr/share/applications/org.example.watki.comparebench.desktop \
    /usr/share/applications/org.example.watki.lockdemo-experiment.desktop \
    /usr/share/icons/hicolor/scalable/apps/comparebench.svg \
    /usr/share/metainfo/org.example.watki.comparebench.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/multibench.svg \
    /usr/share/icons/hicolor/scalable/apps/solobench.svg \
    /usr/share/icons/hicolor/scalable/apps/lockdemo.svg \
    /usr/share/metainfo/org.example.watki.multibench.metainfo.xml \
    /usr/share/metainfo/org.example.watki.solobench.metainfo.xml \
    /usr/share/metainfo/org.example.watki.lockdemo.metainfo.xml \
    /usr/share/man/man1/multibench.1.gz /usr/share/man/man1/solobench.1.gz \
    /usr/share/man/man1/lockdemo.1.gz /usr/share/man/man1/comparebench.1.gz \
    /usr/share/doc/watki/README.md /usr/share/doc/watki/copyright \
    /usr/share/doc/watki/changelog.gz; do
    grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
programs=$(grep -E '^/usr/bin/.' "$work/contents" | sort | tr '\n' ' ')
[[ $programs == "/usr/bin/classboard /usr/bin/comparebench /usr/bin/lockdemo /usr/bin/multibench /usr/bin/solobench " ]] ||
    fail "the programs in the package are $programs"

depends=$(dpkg-deb -f "$package" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "Depends names no Qt Widgets library: $depends"
[[ $depends == *libpq5* ]] || fail "Depends names no libpq (classboard's PostgreSQL store): $depends"
echo "depends: $depends"
recommends=$(dpkg-deb -f "$package" Recommends)
[[ $recommends == qt6-wayland ]] || fail "Recommends is '$recommends', not Qt's Wayland plugin"

# Debian's checker: every error and warning fails; its notes are printed. Missing, or
# ending otherwise than with its verdict (0: none, 1: errors or warnings found; 2 and
# above: it failed to check), it checked nothing, which fails too.
if ! command -v lintian >/dev/null; then
    fail "lintian is not installed (scripts/install-deps.sh installs it)"
else
    code=0
    lintian --pedantic --info "$package" >"$work/lintian" 2>&1 || code=$?
    cat "$work/lintian"
    ((code <= 1)) || fail "lintian could not check the package: exit code $code"
    if grep -qE '^(E|W): ' "$work/lintian"; then
        fail "lintian reports errors or warnings"
    fi
fi
description=$(dpkg-deb -f "$package" Description)
[[ $description != *";"* && $(printf '%s\n' "$description" | sed -n 2p) != *"what locks do"* ]] ||
    fail "the description is garbled or repeats its summary: $description"

dpkg-deb -x "$package" "$work/root"
for program in multibench solobench lockdemo comparebench classboard; do
    binary=$work/root/usr/bin/$program
    ! readelf -d "$binary" | grep >/dev/null -E 'RUNPATH|RPATH' || fail "$program carries a run path"
    readelf -S "$binary" | grep >/dev/null '\.symtab' && fail "$program is not stripped"
    page=$(MANPATH=$work/root/usr/share/man man -P cat "$program" 2>/dev/null)
    [[ $page == *"$program - "* ]] || fail "man $program shows no page"
done
grep -q '^License: Expat$' "$work/root/usr/share/doc/watki/copyright" ||
    fail "the copyright file names no licence"
desktop-file-validate "$work"/root/usr/share/applications/*.desktop
grep -q '^Terminal=true$' "$work/root/usr/share/applications/org.example.watki.lockdemo.desktop" ||
    fail "lockdemo's desktop entry does not ask for a terminal"
comparison="$work/root/usr/share/applications/org.example.watki.comparebench.desktop"
grep -q '^Terminal=true$' "$comparison" && grep -q '^Exec=comparebench --open --ask-guess --ask-class$' "$comparison" &&
    grep -q '^Name\[pl\]=Porównanie wątków$' "$comparison" ||
    fail "the comparison's desktop entry does not ask for the guess and open the report in a terminal"
experiment="$work/root/usr/share/applications/org.example.watki.lockdemo-experiment.desktop"
grep -q '^Terminal=true$' "$experiment" &&
    grep -q '^Exec=lockdemo --experiment --open --ask-class$' "$experiment" ||
    fail "the experiment's desktop entry does not ask for the class board in a terminal"
board="$work/root/usr/share/applications/org.example.watki.classboard.desktop"
grep -q '^Name\[pl\]=Tablica klasy$' "$board" && grep -q '^Exec=classboard$' "$board" ||
    fail "the class board's desktop entry does not start classboard as \"Tablica klasy\""
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml

bash "$lockdemo_check" lf "$work/root/usr/bin/lockdemo"
echo "the package is complete and its lockdemo runs"
