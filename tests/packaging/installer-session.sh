# Sourced by the installer tests: a private X session with a window manager, the
# end-to-end and wine helpers, and runner (wine-run.sh); work is the session's folder.
#   make_installer BUILD_DIR OUT_DIR [CPACK_ARGS...]: makes the installer, prints its path.
here=$(dirname "${BASH_SOURCE[0]}")
runner=$here/../../cmake/wine-run.sh
source "$here/../../scripts/lib/x11-session.sh"
source "$here/../windows/end-to-end.sh"
source "$here/../windows/wine-desktop.sh"
work=$x11_work

make_installer() {
    local build=$1 out=$2
    (cd "$build" && cpack -G NSIS -B "$out" "${@:3}" >"$out.log" 2>&1) || {
        cat "$out.log" >&2
        fail "cpack failed"
    }
    ls "$out"/watki-*-win64.exe
}
