#!/usr/bin/env bash
# Checks the shell scripts for a flaw that makes tests fail at random: under pipefail, a
# pipe into `grep -q` fails whenever grep has found its line and left before the writer
# finished (the writer dies of SIGPIPE). Such a pipe ends in `grep >/dev/null` instead,
# which reads to the end.
set -euo pipefail
cd "$(dirname "$0")/.."

found=0
while IFS= read -r script; do
    grep -q 'pipefail' "$script" || continue
    if awk -v name="$script" '
        {
            line = $0
            sub(/#.*/, "", line)
            if ((line ~ /(^|[^|])\|[[:space:]]*!?[[:space:]]*grep[[:space:]]+-[a-zA-Z]*q/) ||
                (previous ~ /(^|[^|])\|[[:space:]]*$/ && line ~ /^[[:space:]]*!?[[:space:]]*grep[[:space:]]+-[a-zA-Z]*q/)) {
                printf "%s:%d: a pipe into grep -q under pipefail: %s\n", name, NR, $0
                bad = 1
            }
            previous = line
        }
        END { exit bad }' "$script"; then :; else found=1; fi
done < <(git ls-files '*.sh' '.ci/*')
if ((found)); then
    exit 1
fi
echo "shell: no pipe into grep -q under pipefail"
