#!/usr/bin/env bash
# Makes the Debian package from the build and checks it as a user's system would see
# it: its contents, its desktop entries and AppStream metadata, its dependencies, and
# lockdemo run from the unpacked package.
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
    /usr/bin/multibench /usr/bin/solobench /usr/bin/lockdemo \
    /usr/share/applications/org.example.watki.multibench.desktop \
    /usr/share/applications/org.example.watki.solobench.desktop \
    /usr/share/applications/org.example.watki.lockdemo.desktop \
    /usr/share/icons/hicolor/scalable/apps/multibench.svg \
    /usr/share/icons/hicolor/scalable/apps/solobench.svg \
    /usr/share/icons/hicolor/scalable/apps/lockdemo.svg \
    /usr/share/metainfo/org.example.watki.multibench.metainfo.xml \
    /usr/share/metainfo/org.example.watki.solobench.metainfo.xml \
    /usr/share/doc/watki/README.md; do
    grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
programs=$(grep -E '^/usr/bin/.' "$work/contents" | sort | tr '\n' ' ')
[[ $programs == "/usr/bin/lockdemo /usr/bin/multibench /usr/bin/solobench " ]] ||
    fail "the programs in the package are $programs"

depends=$(dpkg-deb -f "$package" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "Depends names no Qt Widgets library: $depends"
echo "depends: $depends"

dpkg-deb -x "$package" "$work/root"
desktop-file-validate "$work"/root/usr/share/applications/*.desktop
grep -q '^Terminal=true$' "$work/root/usr/share/applications/org.example.watki.lockdemo.desktop" ||
    fail "lockdemo's desktop entry does not ask for a terminal"
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml

bash "$lockdemo_check" lf "$work/root/usr/bin/lockdemo"
echo "the package is complete and its lockdemo runs"
