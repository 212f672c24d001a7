#!/usr/bin/env bash
# Runs a window test suite on a real X server with a window manager, at the desktop
# resolution given: WindowTestOnDesktop.sh DPI SUITE. Frames, the desktop's scaling and
# keyboard focus only show there.
set -euo pipefail

export X11_DPI=$1
suite=$2
here=$(dirname "$0")
source "$here/../../scripts/lib/x11-session.sh"
source "$here/suite-summary.sh"
WATKI_DESKTOP_DPI=$X11_DPI run_suite "$suite"
