#!/usr/bin/env bash
# lockdemo --experiment as a user runs it: the four ways' table, the JSON file and the
# picture read back; bad input refused with one line and exit code 2.
#   lockdemo-experiment.sh PYTHON CHECKER ARTIFACTS COMMAND...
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

timeout 120 "${command[@]}" --experiment --seconds 0.3 --json e.json --timeline=e.svg \
    </dev/null >out 2>err
code=$?
tr -d '\r' <out >output
[[ $code -eq 0 && ! -s err ]] || fail "exit code $code: $(cat err)"
"$python" "$checker" output e.json e.svg "$(nproc)" || fail "the experiment does not read back"
ls ./*.part >/dev/null 2>&1 && fail "part files left behind"
cp e.svg "$artifacts/lockdemo-experiment.svg"
rsvg-convert e.svg -o "$artifacts/lockdemo-experiment.png" || fail "the picture does not render"

# At 60, 80 and 120 columns (COLUMNS, as a terminal's shell sets it): no line longer, the
# finding first, one sentence a way, and the way without a lock counted against its
# changes.
for columns in 60 80 120; do
    COLUMNS=$columns timeout 120 "${command[@]}" --experiment --seconds 0.1 </dev/null >out 2>err ||
        fail "at $columns columns: $(cat err)"
    tr -d '\r' <out >wide
    "$python" -c 'import sys; sys.exit(any(len(l.rstrip("\n")) > int(sys.argv[2]) for l in open(sys.argv[1], encoding="utf-8")))' \
        wide "$columns" || fail "a line longer than $columns columns: $(cat wide)"
    head -1 wide | grep >/dev/null '^Wynik: sześciu pisarzy zmieniało wspólną liczbę' ||
        fail "at $columns columns the finding is not first: $(head -3 wide)"
    # A way's sentence begins two spaces in, its continuation four.
    joined=$(sed ':a;N;$!ba;s/\n     */ /g' wide)
    for way in 'tryEnter, próba zamka bez czekania: żadna z' 'enter, czekanie na zamek: żadna z' \
        'none, bez zamka: \(przepadło\|żadna\)' 'atomic, porównaj-i-zamień bez zamka: żadna z'; do
        printf '%s\n' "$joined" | sed -n '2,6p' | grep >/dev/null "^  $way" ||
            fail "at $columns columns no finding '$way': $(head -8 wide)"
    done
done

# Refused with one line and exit code 2, nothing run.
for arguments in "--experiment --seconds 0" "--experiment --seconds x" \
    "--experiment --seconds 61" "--experiment --seconds 0.009" "--experiment --seconds=" \
    "--seconds 1" "--json j.json" \
    "--experiment --stats" "--experiment --trace t.json" \
    "--experiment --json same --timeline ./same"; do
    # shellcheck disable=SC2086
    timeout 60 "${command[@]}" $arguments </dev/null >out 2>err
    code=$?
    [[ $code -eq 2 && ! -s out && $(tr -d '\r' <err | wc -l) -eq 1 ]] ||
        fail "'$arguments': exit code $code, said: $(cat out err)"
done
[[ ! -e j.json && ! -e same ]] || fail "a refused run left a file"
[[ $status -eq 0 ]] && echo "lockdemo --experiment: four ways as expected; bad input refused"
exit $status
