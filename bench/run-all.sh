#!/usr/bin/env bash
# Builds the release configuration and prints every figure of bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

build=build/release
echo "== machine"
echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo
echo "== kernels"
"$build/bench/kernels/kernel_benchmarks" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
echo
echo "== speedup: terms 40 40 40, sizes 450 450"
"$build/bench/speedup/speedup_harness" 7 3 3 3 8 8
echo
echo "== speedup: terms 35 40 45, sizes 450 450 (uneven tasks)"
"$build/bench/speedup/speedup_harness" 3 2 3 4 8 8
echo
echo "== comparebench with its processor scan, 40 40 40 450 450"
"$build/comparebench/comparebench" --runs 5 --processors 1-2 40 40 40 450 450
echo
echo "== lockdemo"
"$build/bench/lockdemo/lockdemo_figures" "$build/lockdemo/lockdemo" 20
echo
echo "== lockdemo: what recording costs"
bash bench/lockdemo/recording-cost.sh "$build/lockdemo/lockdemo" 40
echo
echo "== windows"
bash bench/windows/window-figures.sh "$build/benchmarks/multibench/multibench" \
    "$build/benchmarks/solobench/solobench" 5
