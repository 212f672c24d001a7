#!/usr/bin/env bash
# What recording costs lockdemo: the built program with --stats, and with --stats and
# both recordings (--timeline, --trace), RUNS times each, interleaved; per kind the
# median time up to the last reader and the median changes and failed attempts per
# writer, as its --stats table tells them.
#   recording-cost.sh LOCKDEMO [RUNS]
set -euo pipefail
lockdemo=$1
runs=${2:-40}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for _ in $(seq "$runs"); do
    for kind in plain recording; do
        if [[ $kind == plain ]]; then
            "$lockdemo" --stats </dev/null
        else
            "$lockdemo" --stats --timeline "$work/t.svg" --trace "$work/t.json" </dev/null
        fi | tr -d '\r' | awk -v kind=$kind '
            /^pisarz/ { gsub(",", "", $4); passes += $4; failed += $10 }
            /^caly przebieg/ { seconds = $3 }
            END { printf "%s %s %d %d\n", kind, seconds, passes / 6, failed / 6 }'
    done
done >"$work/runs"

for kind in plain recording; do
    grep "^$kind " "$work/runs" | python3 -c "
import statistics as s, sys
rows = [line.split() for line in sys.stdin]
ms = [float(r[1]) * 1000 for r in rows]
passes = [int(r[2]) for r in rows]
failed = [int(r[3]) for r in rows]
q = s.quantiles(ms)
print(f'$kind: {len(rows)} runs; up to the last reader median {s.median(ms):.1f} ms '
      f'(quartiles {q[0]:.1f} to {q[2]:.1f}); per writer median {s.median(passes):.0f} changes, '
      f'{s.median(failed):.0f} failed attempts; {s.median([p / t for p, t in zip(passes, ms)]):.0f} '
      f'changes per ms')"
done
