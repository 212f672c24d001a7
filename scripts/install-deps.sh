#!/usr/bin/env bash
# Installs the Debian packages the project needs, for one of two jobs:
#   install-deps.sh run    what building and running the three programs needs
#   install-deps.sh test   everything: also the tests, the Windows build under wine,
#                          the package checks, the report pages in a browser and the
#                          figures (the default)
# Only missing packages are installed, so it can be run again at any time (and offline
# once done).
set -euo pipefail

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-private-dev libgl-dev libxcb1-dev libwayland-dev fonts-dejavu-core
    librsvg2-bin scdoc nlohmann-json3-dev
    libmicrohttpd-dev libsqlite3-dev nettle-dev libpq-dev
    libcurl4-openssl-dev
)
test_packages=(
    "${run_packages[@]}"
    libgtest-dev libbenchmark-dev valgrind
    xvfb xdotool x11-utils x11-xserver-utils imagemagick openbox wmctrl
    sway wtype grim qt6-wayland
    dbus at-spi2-core python3-pyatspi
    util-linux clang-format zsh ksh
    dpkg-dev desktop-file-utils appstream lintian man-db
    g++-mingw-w64-x86-64-posix wine nsis
    chromium poppler-utils
    clang libfuzzer-14-dev
    sqlite3 curl postgresql
    locales libc-l10n
)

case ${1:-test} in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${test_packages[@]}") ;;
    *)
        echo "usage: install-deps.sh [run|test]" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep >/dev/null "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
