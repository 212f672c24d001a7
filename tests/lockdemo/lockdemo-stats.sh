#!/usr/bin/env bash
# lockdemo --stats: the six reader lines as always, then the table of what the locks
# did (six writers, the six readers by number, the whole run's time), then the pause.
#   lockdemo-stats.sh COMMAND...
set -uo pipefail
out=$(timeout 60 "$@" --stats </dev/null | tr -d '\r')
code=$?
fail() {
    echo "FAIL: $*" >&2
    printf '%s\n' "$out" >&2
    exit 1
}
[[ $code -eq 0 ]] || fail "exit code $code"
readers=$(printf '%s\n' "$out" | grep -cE '^Jestem w sekcji krytycznej [1-6], wartosc liczby to: ')
[[ $readers -eq 6 ]] || fail "$readers reader lines"
table=$(printf '%s\n' "$out" | sed -n '/^Statystyka zamkow:$/,$p')
[[ -n $table ]] || fail "no table"
# The table follows the last reader line.
last_reader=$(printf '%s\n' "$out" | grep -nE '^Jestem w sekcji' | tail -n 1 | cut -d: -f1)
table_line=$(printf '%s\n' "$out" | grep -n '^Statystyka zamkow:$' | cut -d: -f1)
((table_line > last_reader)) || fail "the table comes before the last reader"
for w in 1 2 3 4 5 6; do
    printf '%s\n' "$table" |
        grep >/dev/null -E "^pisarz $w: zmiany [0-9]+, nieudane proby wejscia do ValueLock [0-9]+$" ||
        fail "no line for writer $w"
done
for r in 1 2 3 4 5 6; do
    printf '%s\n' "$table" | grep >/dev/null -E "^czytelnik $r: czekal na PrintLock [0-9]+\.[0-9]{3} s$" ||
        fail "no line for reader $r"
done
printf '%s\n' "$table" | grep >/dev/null -E '^caly przebieg: [0-9]+\.[0-9]{3} s$' || fail "no total"
echo "lockdemo --stats: six reader lines, then the table"
