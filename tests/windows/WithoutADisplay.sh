#!/usr/bin/env bash
# Each window program started where there is no graphical display: one line that says
# so and how to run it, exit code 1, no abort.
set -uo pipefail

status=0
for program in "$@"; do
    name=$(basename "$program")
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$program" 2>&1 >/dev/null)
    code=$?
    said=$(printf '%s\n' "$err" | grep -c "^$name: no graphical display was found")
    if [[ $code -ne 1 || $said -ne 1 ]]; then
        echo "FAIL: $name ended with $code and said: $err" >&2
        status=1
    else
        echo "$name: $(printf '%s\n' "$err" | grep "^$name:")"
    fi
done
exit $status
