#!/usr/bin/env bash
# lockdemo --stats --timeline --trace as a user runs it: the reader lines and the table
# as always, and the picture and the trace, read back and held against them; outputs
# that cannot be written refused before any thread runs. The picture, rendered, is kept.
#   lockdemo-timeline.sh PYTHON CHECKER ARTIFACTS COMMAND...
set -uo pipefail
python=$1
checker=$2
artifacts=$3
shift 3
command=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
cd "$work" || exit 1
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# Relative names: a Windows program under wine sees this folder as its own.
timeout 60 "${command[@]}" --stats --timeline=l.svg --trace l.json </dev/null >out 2>err
code=$?
tr -d '\r' <out >output
[[ $code -eq 0 ]] || fail "exit code $code: $(cat err)"
"$python" "$checker" output l.svg l.json || fail "the files do not agree with what was printed"
ls ./*.part >/dev/null 2>&1 && fail "part files left behind"
cp l.svg "$artifacts/lockdemo-timeline.svg"
rsvg-convert l.svg -o "$artifacts/lockdemo-timeline.png" || fail "the picture does not render"

# Refused before any thread runs: nothing printed but the reason, naming the file.
timeout 60 "${command[@]}" --timeline missing/l.svg </dev/null >out 2>err
code=$?
[[ $code -eq 2 && $(tr -d '\r' <err) == *"missing/l.svg"* && ! -s out ]] ||
    fail "an unwritable file: exit code $code, said: $(cat out err)"
timeout 60 "${command[@]}" --timeline same --trace same </dev/null >out 2>err
code=$?
[[ $code -eq 2 && ! -e same ]] || fail "the same file twice: exit code $code, $(cat err)"
timeout 60 "${command[@]}" --timeline n.svg --trace ./n.svg </dev/null >out 2>err
code=$?
[[ $code -eq 2 && ! -e n.svg ]] || fail "one file under two names: exit code $code, $(cat err)"

# A picture that cannot be written at the end (here: past the file size allowed, as on
# a full disk) makes it end with 1, naming the file, with nothing left. (A native
# program only: the limit is the host's.)
if ((${#command[@]} == 1)); then
    (
        trap '' XFSZ
        ulimit -f 1
        exec "${command[@]}" --timeline full.svg </dev/null >out 2>err
    )
    code=$?
    [[ $code -eq 1 && $(cat err) == *full.svg* ]] ||
        fail "a picture that could not be written: exit code $code, said: $(cat err)"
    ls full.svg* >/dev/null 2>&1 && fail "a picture not written left: $(ls full.svg*)"
fi
[[ $status -eq 0 ]] && echo "lockdemo: timeline and trace agree with the lines and the table"
exit $status
