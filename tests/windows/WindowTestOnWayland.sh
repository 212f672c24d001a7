#!/usr/bin/env bash
# Runs a window test suite as a native client of a Wayland compositor, with the output's
# scale given: WindowTestOnWayland.sh SCALE SUITE. Wayland scales a desktop by its
# outputs, not by a resolution the programs read.
set -euo pipefail

export WAYLAND_SCALE=$1
suite=$2
here=$(dirname "$0")
source "$here/../../scripts/lib/wayland-session.sh"
source "$here/suite-summary.sh"
WATKI_DESKTOP_SCALE=$WAYLAND_SCALE run_suite "$suite"
