#!/usr/bin/env bash
# Builds the programs and starts multibench.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
mkdir -p "$HOME/Watki"
exec ./build/release/benchmarks/multibench/multibench
