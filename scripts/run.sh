#!/usr/bin/env bash
# Builds the programs and starts multibench.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
mkdir -p "$HOME/Watki"
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "multibench: no graphical display was found; run this from a desktop session," \
        "or with an X server such as Xvfb (xvfb-run bash scripts/run.sh)" >&2
    exit 1
fi
exec ./build/release/benchmarks/multibench/multibench
