#!/usr/bin/env bash
# A teacher's class of thirty saved runs, k1.json … k30.json, one cut short and one not
# comparebench's among them, compared by a pattern: every readable run is compared, in
# natural order (k2 before k10), the two refused are listed with their reasons on the
# console, on the page and in the JSON file, and the exit code is 2. Under wine the
# pattern reaches the program as Windows' shells hand it over (sala\*.json) and the
# program matches the files itself; a pattern that matches nothing is said. Natively a *
# the shell left in a name is part of the name.
#   class-of-files.sh PYTHON FIXTURE COMMAND...
set -uo pipefail
python=$1
fixture=$2
shift 2
command=("$@")
native=$((${#command[@]} == 1))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

mkdir sala
for i in $(seq 1 30); do
    cp "$fixture" "sala/k$i.json"
done
head -c 3000 "$fixture" >sala/k5.json
printf '{"format": 2}' >sala/k21.json
if ((native)); then
    files=(sala/*.json)
    separator=/
else
    files=('sala\*.json')
    separator='\'
fi
timeout 120 "${command[@]}" --compare "${files[@]}" --json class.json --report class.html \
    >out 2>err
code=$?
tr -d '\r' <out >console
tr -d '\r' <err >said
[[ $code -eq 2 ]] || fail "a class with two bad files: exit code $code, said: $(cat said)"
[[ $(wc -l <said) -eq 1 && $(cat said) == *k5.json*k21.json* ]] ||
    fail "not one line naming both refused files: $(cat said)"
"$python" - class.json console class.html "$separator" <<'PY' || fail "the class as compared"
import html, json, re, sys
comparison = json.load(open(sys.argv[1], encoding="utf-8"))["comparison"]
console = open(sys.argv[2], encoding="utf-8").read()
page = open(sys.argv[3], encoding="utf-8").read()
folder = "sala" + sys.argv[4]
names = [f["file"] for f in comparison["files"]]
expected = [folder + "k%d.json" % i for i in range(1, 31) if i not in (5, 21)]
assert names == expected, names
refused = comparison["refused"]
assert [r["file"] for r in refused] == [folder + "k5.json", folder + "k21.json"], refused
assert refused[0]["reason"] == "to nie jest plik JSON", refused
assert refused[1]["reason"] == "to nie jest plik zapisany przez comparebench --json", refused
assert "Odrzucono 2 z 30 plików" in console, console
for r in refused:
    assert "\n  plik %s: %s\n" % (r["file"], r["reason"]) in console, console
    row = '<tr><th scope="row">%s</th><td class="wraps">%s</td></tr>' % (
        html.escape(r["file"]), html.escape(r["reason"]))
    assert row in page, row
# Still a class: its table, a row a file, and every point named.
assert page.count('<table class="class">') == 1
assert len(re.findall(r'<tr id="plik-\d+"', page)) == 28
assert page.count("<title>" + html.escape(folder, quote=False) + "k") == 28
# Each of these runs is too short to mean anything: the class page says so first.
finding = page[page.index('<section class="finding"'):]
assert re.match(r'<section class="finding" aria-label="Różnice">\n<p class="warning" '
                r'data-kind="short"><strong>Uwaga:</strong> Za krótkie, by coś znaczyć: 28 z 28',
                finding), finding[:300]
PY

# Nothing readable: each file refused in a line of its own, nothing written.
timeout 60 "${command[@]}" --compare sala/k5.json sala/k21.json --report none.html >out 2>err
code=$?
[[ $code -eq 2 && ! -e none.html && ! -s out && $(tr -d '\r' <err | wc -l) -eq 2 ]] ||
    fail "two bad files alone: exit code $code, said: $(cat out err)"

if ((native)); then
    # The shell matched nothing and left the pattern: a name like any other.
    timeout 60 "${command[@]}" --compare 'nic/*.json' sala/k1.json --json one.json >out 2>err
    code=$?
    "$python" -c '
import json, sys
refused = json.load(open(sys.argv[1]))["comparison"]["refused"]
assert refused[0]["file"] == "nic/*.json" and refused[0]["reason"].startswith("nie można go odczytać: ")
' one.json || fail "a pattern the shell left: exit code $code, said: $(cat out err)"
else
    # A pattern that matches nothing is said; a folder the pattern matches is no file.
    mkdir sala/k99.json
    timeout 60 "${command[@]}" --compare 'nic\*.json' 'sala\k9?.json' 'sala\k1.json' \
        --json one.json >out 2>err
    code=$?
    "$python" -c '
import json, sys
comparison = json.load(open(sys.argv[1]))["comparison"]
refused = [(r["file"], r["reason"]) for r in comparison["refused"]]
assert refused == [("nic\\*.json", "żaden plik nie pasuje do tego wzorca"),
                   ("sala\\k9?.json", "żaden plik nie pasuje do tego wzorca")], refused
assert [f["file"] for f in comparison["files"]] == ["sala\\k1.json"]
' one.json || fail "patterns that match nothing: exit code $code, said: $(cat out err)"
    timeout 60 "${command[@]}" --compare 'nic\*.json' >out 2>err
    code=$?
    [[ $code -eq 2 && $(tr -d '\r' <err) == 'comparebench: plik nic\*.json: żaden plik nie pasuje do tego wzorca' ]] ||
        fail "a pattern alone that matches nothing: exit code $code, said: $(cat out err)"
    # Letters in either case, as Windows matches names.
    timeout 60 "${command[@]}" --compare 'SALA\K1*.JSON' --json upper.json >out 2>err
    "$python" -c '
import json, sys
names = [f["file"] for f in json.load(open(sys.argv[1]))["comparison"]["files"]]
assert names == ["SALA\\k1.json"] + ["SALA\\k%d.json" % i for i in range(10, 20)], names
' upper.json || fail "a pattern in capitals: said: $(cat out err)"
fi
[[ $status -eq 0 ]] && echo "a class of files: refused ones listed, the others compared in natural order"
exit $status
