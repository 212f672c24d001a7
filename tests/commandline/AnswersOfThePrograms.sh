#!/usr/bin/env bash
# A program as built: --help and --version answer on standard output with exit code 0,
# and need no display; an unknown argument is refused in one line on standard error
# with exit code 2. VERSION is the project's; COMMAND runs the program (through wine
# for the Windows build).
#   AnswersOfThePrograms.sh VERSION NAME COMMAND...
set -uo pipefail
version=$1
name=$2
shift 2
command=("$@")

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

run() { env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "${command[@]}" "$@"; }

out=$(run --version 2>/dev/null | tr -d '\r')
code=${PIPESTATUS[0]}
[[ $code -eq 0 && $out == "$name $version" ]] || fail "$name --version: $code, '$out'"

out=$(run --help 2>/dev/null | tr -d '\r')
code=${PIPESTATUS[0]}
[[ $code -eq 0 && $out == "Użycie: $name "*"--help | --version]"* && $out == *"man $name"* ]] ||
    fail "$name --help: $code, '$out'"

err=$(run --bogus 2>&1 >/dev/null | tr -d '\r')
run --bogus >/dev/null 2>&1
code=$?
[[ $code -eq 2 && $(printf '%s\n' "$err" | wc -l) -eq 1 && $err == "$name: "*"--bogus"* ]] ||
    fail "$name --bogus: $code, '$err'"
[[ $status -eq 0 ]] && echo "$name: --help, --version and an unknown argument as expected"
exit $status
