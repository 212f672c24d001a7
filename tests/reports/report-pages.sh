#!/usr/bin/env bash
# The report pages where users look at them: written by comparebench and lockdemo,
# opened by headless Chromium with no network and no console error, their figures the
# JSON file's, every picture named, drawn at a phone's and a desktop's width and
# printed to PDF (kept in ARTIFACTS, its pages as PNG); a file name with <, & and " is
# escaped; --open hands the page to the desktop's opener, or says where it is; --compare
# puts saved runs side by side and refuses a bad file.
#   report-pages.sh PYTHON CHECKER ARTIFACTS COMPAREBENCH LOCKDEMO [EMULATOR]
set -uo pipefail
python=$1
checker=$2
artifacts=$3
comparebench=$4
lockdemo=$5
emulator=("${@:6}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts" "$work/home/Watki"
export HOME=$work/home
cd "$work" || exit 1
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
native=$((${#emulator[@]} == 0))

# Chromium, headless and offline: its own profile, no network, the page from a file.
browse() {
    timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars \
        --user-data-dir="$work/chromium" --no-first-run --disable-background-networking \
        --proxy-server=127.0.0.1:9 --enable-logging=stderr --v=0 "$@" 2>>"$work/chromium.log"
}
read_page() {  # PAGE DOM: the DOM Chromium built, and no console message of the page
    : >"$work/chromium.log"
    browse --dump-dom "file://$work/$1" >"$2" || fail "$1: Chromium did not open it"
    ! grep -q 'CONSOLE' "$work/chromium.log" ||
        fail "$1: console messages: $(grep CONSOLE "$work/chromium.log")"
}
fits_at() {  # PAGE WIDTH: no table of the page wider than the page at that window width
    # A copy with a script of the test's own that writes down each table's overflow.
    sed 's#</body>#<script>document.body.dataset.overflowing = [...document.querySelectorAll("div.table")].filter(d => d.scrollWidth > d.clientWidth + 1).map(d => d.querySelector("caption").textContent).join(" | "); document.body.dataset.measured = "yes";</script></body>#' \
        "$work/$1" >"$work/measured.html"
    browse --window-size="$2",2400 --dump-dom "file://$work/measured.html" >"$work/measured.dom"
    grep -q 'data-measured="yes"' "$work/measured.dom" || fail "$1: not measured at $2 px"
    grep -q 'data-overflowing=""' "$work/measured.dom" ||
        fail "$1: wider than $2 px: $(grep -o 'data-overflowing="[^"]*"' "$work/measured.dom")"
}
layout=$(dirname "$checker")/Layout.js
reads_at() {  # PAGE WIDTH: at that window width nothing runs off the screen outside a
    # box that scrolls sideways, the finding comes before the first table, every box that
    # scrolls is reached by the keyboard and named, a wide picture's text is 9.5 px or more
    "$python" -c '
import sys
page = open(sys.argv[1], encoding="utf-8").read()
script = open(sys.argv[2], encoding="utf-8").read()
open(sys.argv[3], "w", encoding="utf-8").write(page.replace("</body>", "<script>" + script + "</script></body>"))' \
        "$work/$1" "$layout" "$work/laidout.html"
    browse --window-size="$2",2400 --dump-dom "file://$work/laidout.html" >"$work/laidout.dom"
    grep -q 'data-laid-out="yes"' "$work/laidout.dom" || fail "$1: not laid out at $2 px"
    grep -q 'data-wide=""' "$work/laidout.dom" ||
        fail "$1: runs off the screen at $2 px: $(grep -o 'data-wide="[^"]*"' "$work/laidout.dom")"
    grep -q 'data-order="finding-first"' "$work/laidout.dom" ||
        fail "$1: a table before the finding"
    grep -q 'data-boxes=""' "$work/laidout.dom" ||
        fail "$1: scrolling boxes unreachable or unnamed: $(grep -o 'data-boxes="[^"]*"' "$work/laidout.dom")"
    local smallest
    smallest=$(grep -o 'data-smallest="[^"]*"' "$work/laidout.dom" | cut -d'"' -f2)
    "$python" -c 'import sys; sys.exit(0 if float(sys.argv[1]) >= 9.5 else 1)' "${smallest:-0}" ||
        fail "$1: a wide picture's text is $smallest px at $2 px"
}
look_at() {  # PAGE NAME: drawn at two widths and printed; the pictures kept
    browse --window-size=390,2400 --screenshot="$artifacts/$2-phone.png" "file://$work/$1" ||
        fail "$1: no drawing at a phone's width"
    browse --window-size=1280,2400 --screenshot="$artifacts/$2-desktop.png" "file://$work/$1" ||
        fail "$1: no drawing at a desktop's width"
    browse --no-pdf-header-footer --print-to-pdf="$artifacts/$2.pdf" "file://$work/$1" ||
        fail "$1: not printed"
    if command -v pdftoppm >/dev/null; then
        pdftoppm -r 50 -png "$artifacts/$2.pdf" "$artifacts/$2-print" ||
            fail "$1: its PDF does not read"
    fi
}

# comparebench's page, named with <, & and " (Windows allows only & of them), beside
# the JSON file of the same run.
name='a<&"b.html'
escaped='a&lt;&amp;&quot;b.html'
if ((!native)); then
    name='a&b.html'
    escaped='a&amp;b.html'
fi
timeout 240 "${emulator[@]}" "$comparebench" --runs 2 --processors 1 --report "$name" \
    --json f.json 15 25 35 150 450 >out 2>err || fail "comparebench --report: $(cat err)"
cp "$name" page.html
read_page page.html page.dom
"$python" "$checker" page.html page.dom f.json || fail "comparebench's page"
grep -qF "$escaped" page.html || fail "the file's name not escaped in the page"
grep -qF "$name" page.html && fail "the file's name unescaped in the page"
look_at page.html comparebench-report
for width in 390 1280; do
    reads_at page.html $width
done

# lockdemo's pages: the demonstration's and the experiment's.
timeout 120 "${emulator[@]}" "$lockdemo" --report lock.html </dev/null >out 2>err ||
    fail "lockdemo --report: $(cat err)"
read_page lock.html lock.dom
"$python" "$checker" lock.html lock.dom || fail "lockdemo's page"
timeout 120 "${emulator[@]}" "$lockdemo" --experiment --seconds 0.1 --report experiment.html \
    </dev/null >out 2>err || fail "lockdemo --experiment --report: $(cat err)"
read_page experiment.html experiment.dom
"$python" "$checker" experiment.html experiment.dom || fail "the experiment's page"
# Each lost change told as an ordered list of its steps, readable as it is; the page's
# own script adds a button to step through each.
races=$(grep -c '<ol class="race"' experiment.html)
[[ $races -eq $(grep -o '<button type="button">Krok po kroku</button>' experiment.dom | wc -l) ]] ||
    fail "the experiment's page: $races told races, not as many step buttons"
[[ $races -eq 0 ]] || grep -q 'przepadła</li>' experiment.html ||
    fail "the experiment's page: a told race does not end with the lost change"
look_at experiment.html lockdemo-experiment-report
for width in 390 1280; do
    reads_at experiment.html $width
done
# The finding first, one sentence a way, the lost changes of the way without a lock
# counted against its changes.
grep -q '<li data-lock="none">none, bez zamka: \(przepadło [0-9]\|żadna\)' \
    experiment.html || fail "the experiment's page: no finding of the way without a lock"

# Saved runs side by side; a bad file refused with exit code 2 and one line naming it.
timeout 120 "${emulator[@]}" "$comparebench" --runs 1 --json g.json 15 15 15 50 50 >/dev/null 2>&1
timeout 120 "${emulator[@]}" "$comparebench" --compare f.json g.json --report compared.html \
    >out 2>err || fail "--compare: $(cat err)"
grep -q 'f.json' out && grep -q 'g.json' out || fail "--compare names its files: $(cat out)"
grep -q 'różne wybory' out || fail "--compare says the choices differ: $(cat out)"
read_page compared.html compared.dom
"$python" "$checker" compared.html compared.dom || fail "the compared runs' page"
fits_at compared.html 1280

# A class of thirty made from one run, one machine named at length: its table, one row
# a file, fits a projector's 1280 pixels without scrolling; each file's differences task
# by task are folded with its timeline.
mkdir -p class
"$python" -c '
import json, sys
run = json.load(open(sys.argv[1]))
for i in range(1, 31):
    name = "Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz" if i == 7 else "Komputer %d" % i
    json.dump(dict(run, machine=dict(run["machine"], processorName=name)),
              open("class/sala%02d.json" % i, "w"))' f.json
timeout 120 "${emulator[@]}" "$comparebench" --compare class/*.json --report class.html \
    >out 2>err || fail "--compare of a class: $(cat err)"
read_page class.html class.dom
"$python" "$checker" class.html class.dom || fail "the class's page"
fits_at class.html 1280
[[ $(grep -c '<table class="differences">' class.html) -eq 29 ]] ||
    fail "the class's page: not a table of task differences for each of 29 files"
look_at class.html comparebench-class

printf '{"format": 1}' >other.json
printf 'not json' >notjson.json
printf '{"format": 4, "speedup": 1}' >format4.json
cp f.json kept.json
timeout 60 "${emulator[@]}" "$comparebench" --compare kept.json --report ./kept.json >out 2>err
code=$?
[[ $code -eq 2 ]] && cmp -s f.json kept.json ||
    fail "--compare wrote its page over a file it compares: exit code $code, said: $(cat err)"
for bad in other.json notjson.json format4.json missing.json; do
    timeout 60 "${emulator[@]}" "$comparebench" --compare f.json "$bad" >out 2>err
    code=$?
    [[ $code -eq 2 && $(tr -d '\r' <err | wc -l) -eq 1 && $(cat err) == *"$bad"* ]] ||
        fail "--compare $bad: exit code $code, said: $(cat err)"
done

# --open: a stand-in opener on PATH gets the page where there is a desktop; without one
# the program says where the page is and still ends with 0; alone, the page goes to the
# user's own folder. (A native program only: wine opens files its own way.)
if ((native)); then
    mkdir -p bin
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/opened"\n' "$work" >bin/xdg-open
    chmod +x bin/xdg-open
    env -u BROWSER DISPLAY=:99 PATH="$work/bin:$PATH" timeout 60 "$comparebench" --runs 1 \
        --open 15 15 15 50 50 >out 2>err || fail "--open: $(cat err)"
    [[ $(cat opened 2>/dev/null) == "$HOME/Watki/porownanie.html" && -s $HOME/Watki/porownanie.html ]] ||
        fail "--open alone: opened '$(cat opened 2>/dev/null)', said: $(cat out)"
    env -u BROWSER -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$comparebench" --runs 1 \
        --report nodesk.html --open 15 15 15 50 50 >out 2>err
    code=$?
    [[ $code -eq 0 && -s nodesk.html && $(cat out) == *"strona: nodesk.html"* ]] ||
        fail "--open without a desktop: exit code $code, said: $(cat out err)"
    rm -f opened
    env BROWSER="$work/bin/xdg-open %s" DISPLAY=:99 timeout 60 "$comparebench" --runs 1 \
        --report viabrowser.html --open 15 15 15 50 50 >out 2>err
    [[ $(cat opened 2>/dev/null) == "$work/viabrowser.html" ]] ||
        fail "\$BROWSER not used: opened '$(cat opened 2>/dev/null)'"
fi
[[ $status -eq 0 ]] && echo "report pages: self-contained, named, as the JSON says; --open and --compare as expected"
exit $status
