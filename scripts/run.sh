#!/usr/bin/env bash
# Builds the programs and starts multibench, from a desktop session.
set -euo pipefail
cd "$(dirname "$0")/.."

# multibench is a window: without a graphical display there is nothing to show it on,
# so say so before installing or building anything.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "run.sh: no graphical display was found (neither DISPLAY nor WAYLAND_DISPLAY is" \
        "set). Run it from a terminal in your desktop session." >&2
    exit 1
fi

bash scripts/install-deps.sh run
cmake --preset programs
cmake --build --preset programs
echo "Built: build/programs/benchmarks/multibench/multibench," \
    "build/programs/benchmarks/solobench/solobench, build/programs/lockdemo/lockdemo," \
    "build/programs/comparebench/comparebench"
exec ./build/programs/benchmarks/multibench/multibench
