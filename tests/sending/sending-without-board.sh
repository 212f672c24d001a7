#!/usr/bin/env bash
# comparebench --send where no board takes the run: nothing listening, a server that
# never answers, one that redirects elsewhere (and what it was sent), a bad address, a
# name too long, a file that is no run. Each time the copy is kept and the line says
# where; the exit status says the board did not take it.
#   sending-without-board.sh PYTHON FAKE_BOARD COMMAND...
set -uo pipefail
python=$1
fake_board=$2
shift 2
command=("$@")
work=$(mktemp -d)
fakes=()
cleanup() {
    for pid in "${fakes[@]}"; do
        kill "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home/Watki"
export HOME=$work/home
cd "$work" || exit 1
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
# run NAME ARGS...: the program's exit code in $code, its outputs (line ends as on Linux)
# in NAME.out and NAME.err.
run() {
    local name=$1
    shift
    timeout 240 "${command[@]}" "$@" >"$name.out.raw" 2>"$name.err.raw" </dev/null
    code=$?
    tr -d '\r' <"$name.out.raw" >"$name.out"
    tr -d '\r' <"$name.err.raw" >"$name.err"
}
expect() {  # expect NAME CODE TEXT...: the exit code, and each text in standard error
    local name=$1 wanted=$2
    shift 2
    [[ $code -eq $wanted ]] || fail "$name: exit code $code, not $wanted: $(cat "$name.err")"
    for text in "$@"; do
        grep -qF -- "$text" "$name.err" || fail "$name: no \"$text\" in: $(cat "$name.err")"
    done
}
# start_fake MODE: a fake board of that mode in a folder of its own; its port in $port.
start_fake() {
    fake=$work/fake-$1
    mkdir -p "$fake"
    "$python" "$fake_board" "$1" "$fake" &
    fakes+=($!)
    for _ in $(seq 200); do
        [[ -s $fake/port ]] && break
        sleep 0.05
    done
    port=$(cat "$fake/port" 2>/dev/null) || fail "the fake board did not start"
}
finish_fake() {
    touch "$fake/done"
    for _ in $(seq 200); do
        [[ -s $fake/request.json ]] && break
        sleep 0.05
    done
}
free_port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# Nothing listens: measured, kept, not taken.
run unreachable --runs 1 --json kopia.json --send "127.0.0.1:$free_port/k7mq2xpa" 15 15 15 50 50
expect unreachable 3 "nie można połączyć się z tablicą klasy (127.0.0.1:$free_port)" \
    "przebieg zachowany w kopia.json" "comparebench --send 127.0.0.1:$free_port/K7MQ2XPA kopia.json"
grep -q '^Wynik: pięć wątków ' unreachable.out || fail "unreachable: no report: $(cat unreachable.out)"
[[ $(wc -l <unreachable.err) -eq 1 ]] || fail "unreachable: more than one line: $(cat unreachable.err)"
"$python" -c '
import json, sys
text = open("kopia.json", encoding="utf-8").read()
run = json.loads(text)
assert "speedup" in run, "not a run"
assert "K7MQ2XPA" not in text.upper(), "the class code is in the saved file"
assert "--send" not in run["command"] and "--send" not in run["commandLine"], run["command"]
' || fail "the kept copy is not the run without its class code"

# A saved run sent again, nothing listening.
run again --send "127.0.0.1:$free_port/K7MQ2XPA" kopia.json
expect again 3 "nie można połączyć się z tablicą klasy" "przebieg zachowany w kopia.json"

# A server that redirects: not followed, not taken; what it was sent is the run as kept.
start_fake redirect
run redirect --send "127.0.0.1:$port/K7MQ2XPA" --name 'ławka "3" <b>' kopia.json
finish_fake
expect redirect 3 "127.0.0.1:$port odpowiedział kodem HTTP 307, nie jak tablica klasy" \
    "przebieg zachowany w kopia.json"
"$python" -c '
import json, sys
seen = json.load(open(sys.argv[1]))
assert not seen["cameElsewhere"], "the redirect was followed"
assert len(seen["requests"]) == 1, seen["requests"]
request = seen["requests"][0]
assert request["line"] == "POST /api/runs HTTP/1.1", request["line"]
assert request["headers"]["x-class-code"] == "K7MQ2XPA", request["headers"]
assert request["headers"]["content-type"] == "application/json", request["headers"]
body = json.loads(request["body"])
assert body["name"] == "ławka \"3\" <b>", body["name"]
kept = open("kopia.json", encoding="utf-8").read()
assert request["body"].endswith(",\"run\":" + kept + "}"), "the run is not sent byte for byte"
' "$fake/request.json" || fail "the request was not the run as agreed"

# A server that never answers: the total time ends it.
start_fake silent
run silent --send "127.0.0.1:$port/K7MQ2XPA" kopia.json
finish_fake
expect silent 3 "tablica klasy (127.0.0.1:$port) nie odpowiedziała na czas" \
    "przebieg zachowany w kopia.json"

# Refused before anything is measured or sent.
run bad_address --runs 1 --send "127.0.0.1:$free_port/K7MQ2XP0" 15 15 15 50 50
expect bad_address 2 'zły adres tablicy klasy "127.0.0.1:'"$free_port"'/K7MQ2XP0"'
[[ ! -s bad_address.out ]] || fail "bad_address: measured all the same"
run long_name --send "127.0.0.1:$free_port/K7MQ2XPA" --name "$(printf 'ł%.0s' $(seq 41))" kopia.json
expect long_name 2 "nazwa ma 41 znaków, a może mieć najwyżej 40"
printf 'nie JSON' >nie-przebieg.json
run not_a_run --send "127.0.0.1:$free_port/K7MQ2XPA" nie-przebieg.json
expect not_a_run 2 "nie-przebieg.json nie jest zapisanym przebiegiem"
run missing --send "127.0.0.1:$free_port/K7MQ2XPA" brak.json
expect missing 2 "nie można odczytać pliku brak.json"
run compare --send "127.0.0.1:$free_port/K7MQ2XPA" --compare kopia.json kopia.json
expect compare 2 "--compare nie wysyła"

exit $status
