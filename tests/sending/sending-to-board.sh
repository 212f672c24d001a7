#!/usr/bin/env bash
# Runs sent to a real classboard on 127.0.0.1: a measured comparebench run and a lockdemo
# experiment, each kept first; the experiment's copy sent again (a duplicate, taken
# once); a saved run sent again; a wrong code (refused, the copy kept); the board stopped
# (nothing listening, the copy kept). Skipped (77) where classboard is not built.
#   sending-to-board.sh CLASSBOARD PYTHON RESULTS COMPAREBENCH... -- LOCKDEMO...
# RESULTS: the folder the programs keep their copies in when no --json names one (empty:
# ~/Watki/ of the test's own home).
set -uo pipefail
classboard=$1
python=$2
results=$3
shift 3
comparebench=()
while [[ $# -gt 0 && $1 != -- ]]; do
    comparebench+=("$1")
    shift
done
shift
lockdemo=("$@")
if [[ ! -x $classboard ]]; then
    echo "SKIP: classboard is not built ($classboard)"
    exit 77
fi
work=$(mktemp -d)
board_pid=
made=()
made_results=
cleanup() {
    [[ -n $board_pid ]] && kill "$board_pid" 2>/dev/null && wait "$board_pid" 2>/dev/null
    for file in "${made[@]}"; do
        rm -f "$file"
    done
    [[ -n $made_results ]] && rm -rf "$made_results"
    rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home TMPDIR=$work
results=${results:-$HOME/Watki}
mkdir -p "$HOME/Watki"
# A results folder made here (wine's C:\users\Watki) goes again at the end, with what the runs wrote.
made_results=
[[ -d $results ]] || made_results=$results
mkdir -p "$results"
cd "$work" || exit 1
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
run() {  # run NAME PROGRAM... : exit code in $code, outputs in NAME.out and NAME.err
    local name=$1
    shift
    timeout 240 "$@" >"$name.out.raw" 2>"$name.err.raw" </dev/null
    code=$?
    tr -d '\r' <"$name.out.raw" >"$name.out"
    tr -d '\r' <"$name.err.raw" >"$name.err"
}
expect() {  # expect NAME CODE STREAM TEXT...
    local name=$1 wanted=$2 stream=$3
    shift 3
    [[ $code -eq $wanted ]] || fail "$name: exit code $code, not $wanted: $(cat "$name.err")"
    for text in "$@"; do
        grep -qF -- "$text" "$name.$stream" || fail "$name: no \"$text\" in: $(cat "$name.$stream")"
    done
}
# The copy a run kept in the results folder, new since the list in $1.
new_copy() {
    comm -13 "$1" <(ls "$results" | sort) |
        grep -E '^klasa-[0-9]{8}-[0-9]{6}-(comparebench|lockdemo)(-[0-9]+)?\.json$'
}
# keep_made NAME: a copy this test made, removed at its end.
keep_made() {
    [[ -n $1 ]] && made+=("$results/$1")
}

port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
BROWSER=/bin/true "$classboard" --listen "127.0.0.1:$port" --database "$work/klasa.sqlite" \
    --code K7MQ2XPA >board.out 2>board.err &
board_pid=$!
for _ in $(seq 300); do
    grep -q 'Koniec: Ctrl+C' board.out 2>/dev/null && break
    kill -0 "$board_pid" 2>/dev/null || break
    sleep 0.1
done
grep -q 'Koniec: Ctrl+C' board.out || {
    echo "FAIL: classboard did not start: $(cat board.out board.err)" >&2
    exit 1
}
address=127.0.0.1:$port/K7MQ2XPA
taken="tablica klasy przyjęła przebieg (127.0.0.1:$port)"

# A measured run, sent once measured; its copy kept in the results folder.
ls "$results" | sort >before
run measured "${comparebench[@]}" --runs 1 --send "$address" --name "k07 <b>" 15 15 15 50 50
expect measured 0 out "$taken"
copy=$(new_copy before)
keep_made "$copy"
first_copy=$copy
[[ -n $copy ]] || fail "measured: no copy kept in $results"
grep -qF "$copy" measured.out || fail "measured: the line does not name the copy: $(cat measured.out)"
grep -q '^Wynik: pięć wątków ' measured.out || fail "measured: no report"

# A lockdemo experiment, likewise.
ls "$results" | sort >before
run experiment "${lockdemo[@]}" --experiment --seconds 0.02 --send "$address"
expect experiment 0 out "$taken"
experiment_copy=$(new_copy before)
keep_made "$experiment_copy"
[[ $experiment_copy == *-lockdemo.json ]] || fail "experiment: no copy kept in $results"

# The experiment's copy sent again: the same run, taken once.
cp "$results/$experiment_copy" eksperyment.json
run duplicate "${comparebench[@]}" --send "$address" eksperyment.json
expect duplicate 0 out "$taken, ten sam co już przyjęty" "przebieg zachowany w eksperyment.json"

# A run saved earlier, without --send, sent afterwards: new to the board, then a duplicate.
run saved "${comparebench[@]}" --runs 1 --json zapisany.json 15 15 15 50 50
[[ $code -eq 0 ]] || fail "saved: exit code $code"
run sent_again "${comparebench[@]}" --send "$address" --name k08 zapisany.json
expect sent_again 0 out "$taken;" "przebieg zachowany w zapisany.json"
grep -qF "ten sam" sent_again.out && fail "sent_again: a new run taken as a duplicate"
run sent_twice "${comparebench[@]}" --send "$address" --name k08 zapisany.json
expect sent_twice 0 out "ten sam co już przyjęty"

# --json names the copy: no other is made.
ls "$results" | sort >before
run named_copy "${comparebench[@]}" --runs 1 --json moj.json --send "$address" 15 15 15 50 50
expect named_copy 0 out "$taken" "przebieg zachowany w moj.json"
[[ -z $(new_copy before) ]] || fail "named_copy: a second copy was made"

# A wrong code: refused, the copy kept and named.
run wrong_code "${comparebench[@]}" --send "127.0.0.1:$port/ZZZZZZZZ" zapisany.json
expect wrong_code 3 err "tablica klasy (127.0.0.1:$port) nie przyjęła przebiegu: " \
    "przebieg zachowany w zapisany.json, wyślesz go z właściwym kodem klasy"
[[ -s zapisany.json ]] || fail "wrong_code: the copy is gone"

# The board stopped: nothing listens; the copy kept.
kill "$board_pid"
wait "$board_pid" 2>/dev/null
board_pid=
ls "$results" | sort >before
run unreachable "${comparebench[@]}" --runs 1 --send "$address" 15 15 15 50 50
expect unreachable 3 err "nie można połączyć się z tablicą klasy (127.0.0.1:$port)"
copy=$(new_copy before)
keep_made "$copy"
[[ -n $copy && -s $results/$copy ]] || fail "unreachable: no copy kept"
grep -qF "$copy" unreachable.err || fail "unreachable: the line does not name the copy"
# Runs a second apart or less keep a copy each.
[[ $copy != "$first_copy" ]] && cmp -s "$results/$first_copy" "$results/$copy" &&
    fail "the first run's copy was written over"
[[ -s $results/$first_copy ]] || fail "the first run's copy is gone"

exit $status
