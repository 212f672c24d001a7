#!/usr/bin/env bash
# lockdemo as shells use it: lockdemo-program.sh lf|crlf COMMAND...
# Runs the program with standard input from nothing, from a pipe holding a key, and with
# its output into a pipe that closes after one byte. Each run must end with exit code 0;
# the first two must print six lines, each after an empty line, readers 1 to 6 once
# each, every line ending as the first argument says (crlf: the Windows text mode).
set -uo pipefail

ending=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

check_lines() {
    local name=$1 file=$2
    local newlines carriage
    newlines=$(tr -cd '\n' <"$file" | wc -c)
    carriage=$(grep -c $'\r$' "$file")
    if [[ $ending == crlf && $carriage -ne $newlines ]]; then
        fail "$name: $((newlines - carriage)) of $newlines line ends are not CR LF"
    elif [[ $ending == lf && $carriage -ne 0 ]]; then
        fail "$name: $carriage line ends carry a CR"
    fi
    local -a lines
    mapfile -t lines < <(tr -d '\r' <"$file")
    local readers=() i
    for ((i = 0; i < 12; i += 2)); do
        local pattern='^Jestem w sekcji krytycznej ([1-6]), wartosc liczby to: -?[0-9.e+]+$'
        if [[ ${lines[i]-x} != "" || ! ${lines[i + 1]-} =~ $pattern ]]; then
            fail "$name: line $((i + 1)) or $((i + 2)) malformed: $(cat -A "$file")"
            return
        fi
        readers+=("${BASH_REMATCH[1]}")
    done
    if [[ $(printf '%s\n' "${readers[@]}" | sort | tr -d '\n') != 123456 ]]; then
        fail "$name: readers ${readers[*]}, not 1 to 6 once each"
    fi
}

run() {
    local name=$1
    shift
    local status
    "$@" >"$work/$name.out" 2>"$work/$name.err"
    status=$?
    [[ $status -eq 0 ]] || fail "$name: exit code $status"
    check_lines "$name" "$work/$name.out"
}

run input_from_nothing timeout 120 "$@" </dev/null
printf 'k' >"$work/key"
run input_from_a_pipe timeout 120 "$@" <"$work/key"
# The reader of the output goes after one byte: the later writes fail, unreported.
timeout 120 "$@" </dev/null 2>"$work/closed.err" | head -c1 >/dev/null
status=${PIPESTATUS[0]}
[[ $status -eq 0 ]] || fail "output_into_a_closed_pipe: exit code $status"

if ((failures == 0)); then
    echo "lockdemo: 3 runs as expected"
fi
exit $((failures > 0))
