#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with. Only missing
# packages are installed, so it can be run again at any time (and offline once done).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libbenchmark-dev valgrind
    qt6-base-dev libgl-dev libxcb1-dev fonts-dejavu-core
    xvfb xdotool x11-utils x11-xserver-utils imagemagick openbox wmctrl
    dbus at-spi2-core python3-pyatspi
    util-linux clang-format
    dpkg-dev desktop-file-utils appstream librsvg2-bin
    g++-mingw-w64-x86-64-posix wine
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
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
