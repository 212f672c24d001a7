#!/usr/bin/env bash
# What a file, a name, $BROWSER or a terminal could once make the programs do, each case
# with the outcome it must have now:
#   untrusted-input-cases.sh PYTHON COMPAREBENCH LOCKDEMO
# Each case is a function; the table below names it and the outcome it checks.
set -uo pipefail
python=$1
comparebench=$2
lockdemo=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/Watki" "$work/bin"
export HOME=$work/home
cd "$work" || exit 1
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
no_part_files() {  # CASE: nothing unfinished left in the folder
    local left
    left=$(find . -name '*.part')
    [[ -z $left ]] || fail "$1: left $left"
}
small=(15 15 15 50 50)

# A stand-in program that prints its words, one per line as NUL-ended bytes.
printf '#!/bin/sh\nfor word; do printf "%%s\\0" "$word"; done\n' >bin/words
chmod +x bin/words
# A stand-in opener that keeps its words and ends with the status in $OPENER_STATUS.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/opened"\nexit ${OPENER_STATUS:-0}\n' "$work" \
    >bin/xdg-open
chmod +x bin/xdg-open

# Runs the quoted command line with its program replaced by the stand-in, through bash,
# and checks that it gives back exactly the words after the program's name.
round_trip() {  # CASE LINE WORD...
    local case=$1 line=$2
    shift 2
    rm -f PWNED
    bash -c "$work/bin/words ${line#* }" >got || fail "$case: bash refused: $line"
    [[ ! -e PWNED ]] || fail "$case: pasting ran a command: $line"
    printf '%s\0' "$@" >want
    cmp -s want got || fail "$case: words not given back by: $line"
}

# A saved file, changed by a Python statement on `f` (the parsed file).
saved_with() {  # NAME STATEMENT
    "$python" - base.json "$1" "$2" <<'PY'
import json, sys
f = json.load(open(sys.argv[1], encoding="utf-8"))
exec(sys.argv[3])
json.dump(f, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
}

case_not_utf8_name() {
    timeout 60 "$comparebench" --runs 1 --json $'bad\xff.json' --timeline t1.svg "${small[@]}" \
        >out 2>err
    local code=$?
    [[ $code -eq 0 ]] || fail "not UTF-8: exit code $code, said: $(cat err)"
    no_part_files "not UTF-8"
    "$python" - $'bad\xff.json' <<'PY' || fail "not UTF-8: the file is not valid UTF-8 JSON that says so"
import json, sys
f = json.loads(open(sys.argv[1], "rb").read().decode("utf-8"))
assert f["replacedInvalidUtf8"] == ["command"], f.get("replacedInvalidUtf8")
assert f["command"][4] == "bad\ufffd.json"
assert f["commandShell"] == "posix"
PY
    local line
    line=$("$python" -c 'import json,sys; print(json.load(open(sys.argv[1], "rb"))["commandLine"])' \
        $'bad\xff.json')
    round_trip "not UTF-8" "$line" --runs 1 --json $'bad\xff.json' --timeline t1.svg "${small[@]}"
    # The same name compared, its comparison written as JSON.
    timeout 60 "$comparebench" --compare base.json $'bad\xff.json' --json cmp.json >out 2>err
    code=$?
    [[ $code -eq 0 && ! -s err ]] || fail "not UTF-8 compared: exit code $code, said: $(cat err)"
    grep -qF 'plik bad\xff.json' out || fail "not UTF-8 compared: the name not shown escaped"
    no_part_files "not UTF-8 compared"
    "$python" - cmp.json <<'PY' || fail "not UTF-8 compared: the JSON is not valid UTF-8 that says so"
import json, sys
f = json.loads(open(sys.argv[1], "rb").read().decode("utf-8"))
assert f["replacedInvalidUtf8"] == ["file", "to"], f.get("replacedInvalidUtf8")
assert f["comparison"]["files"][1]["file"] == "bad\ufffd.json"
assert f["comparison"]["differences"][0]["to"] == "bad\ufffd.json"
PY
}

case_command_to_repeat() {
    timeout 120 "$lockdemo" --report 'r$(touch PWNED).html' </dev/null >out 2>err ||
        fail "lockdemo --report: $(cat err)"
    local line
    line=$("$python" -c '
import html, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
print(html.unescape(re.search(r"<pre><code>(.*?)</code></pre>", page, re.S).group(1)))' \
        'r$(touch PWNED).html')
    round_trip "lockdemo's page" "$line" --report 'r$(touch PWNED).html'
    timeout 60 "$comparebench" --runs 1 --json 'x{1,2}.json' "${small[@]}" >/dev/null 2>err ||
        fail "comparebench x{1,2}.json: $(cat err)"
    line=$("$python" -c 'import json,sys; print(json.load(open(sys.argv[1]))["commandLine"])' \
        'x{1,2}.json')
    round_trip "comparebench's JSON" "$line" --runs 1 --json 'x{1,2}.json' "${small[@]}"
    # A saved file's command words with a line end, ~ and #: one line, each word one word.
    saved_with words.json 'f["command"][4] = "5\nrm -rf ~/Watki # ….json"'
    timeout 60 "$comparebench" --compare words.json >out 2>err || fail "--compare: $(cat err)"
    line=$(grep '^  polecenie (bash' out)
    [[ $(grep -c '^rm\|^  rm' out) -eq 0 && -n $line ]] ||
        fail "a saved command shown on two lines: $(cat out)"
    round_trip "a saved file's command" "${line#*: }" --runs 1 --json $'5\nrm -rf ~/Watki # ….json' \
        "${small[@]}"
}

case_forged_console() {
    saved_with forged.json 'f["machine"]["processorName"] = "X\n\nplik sala2.json\n  wątki: 1,98 razy szybciej\n\u009b2J\u009d0;t\u0007\u202e"'
    timeout 60 "$comparebench" --compare forged.json >out 2>err || fail "forged: $(cat err)"
    [[ $(grep -c '^plik ' out) -eq 1 ]] || fail "forged: a second entry: $(cat out)"
    grep -q $'\xc2\x9b\|\xc2\x9d\|\x07\|\xe2\x80\xae' out && fail "forged: controls reach the terminal"
    grep -qF 'X\n\nplik sala2.json\n  wątki: 1,98 razy szybciej\n\x9b2J\x9d0;t\x07\u202e' out ||
        fail "forged: the field not shown escaped: $(cat -v out)"
}

# Each refusal of a saved file's figures is a case of SavedRunChecksTest.cpp and
# SavedFormatsTest.cpp; here the program's answer to one, end to end.
case_figures_that_cannot_be() {
    saved_with speedup.json 'f["speedup"] = 999999; f["bound"] = 1; f["efficiency"] = 0'
    # Alone, nothing is compared: one line on standard error names the file and the field.
    timeout 60 "$comparebench" --compare speedup.json >out 2>err
    local code=$?
    [[ $code -eq 2 && ! -s out && $(wc -l <err) -eq 1 &&
        $(cat err) == 'comparebench: '*speedup.json*'pole "speedup" nie zgadza się z resztą pliku'* ]] ||
        fail "speedup alone: exit code $code, said: $(cat out err)"
    # Beside a readable file, that file is shown, the refused one listed with its reason,
    # and the exit status still says that a file was refused.
    timeout 60 "$comparebench" --compare base.json speedup.json >out 2>err
    code=$?
    [[ $code -eq 2 && $(wc -l <err) -eq 1 && $(cat err) == *speedup.json* &&
        $(cat out) == *base.json* &&
        $(cat out) == *'speedup.json: pole "speedup" nie zgadza się z resztą pliku'* ]] ||
        fail "speedup beside a readable file: exit code $code, said: $(cat out err)"
}

case_open() {
    local opened
    env -u BROWSER DISPLAY=:99 PATH="$work/bin:$PATH" timeout 60 "$comparebench" --runs 1 \
        --report=--renderer-cmd-prefix=evil --open "${small[@]}" >out 2>err
    opened=$(cat opened 2>/dev/null)
    [[ $opened == "$work/--renderer-cmd-prefix=evil" ]] ||
        fail "--open handed the opener '$opened'"
    rm -f opened
    env -u BROWSER DISPLAY=:99 PATH="$work/bin:$PATH" timeout 60 "$comparebench" --runs 1 \
        --report -x.html --open "${small[@]}" >out 2>err
    [[ $(cat opened 2>/dev/null) == "$work/-x.html" ]] || fail "xdg-open got '$(cat opened)'"
    rm -f opened
    BROWSER="$work/bin/xdg-open %s%s" DISPLAY=:99 timeout 60 "$comparebench" --runs 1 \
        --report a.html --open "${small[@]}" >out 2>err
    [[ ! -e opened && $(cat out) == *"nie udało się otworzyć"* ]] ||
        fail "BROWSER with %s twice: opened '$(cat opened 2>/dev/null)', said: $(cat out)"
    BROWSER="$work/bin/xdg-open --page=%s" DISPLAY=:99 timeout 60 "$comparebench" --runs 1 \
        --report a.html --open "${small[@]}" >out 2>err
    [[ $(cat opened 2>/dev/null) == "--page=$work/a.html" ]] || fail "BROWSER %s: '$(cat opened)'"
    local -a command
    for program in comparebench lockdemo; do
        command=("$lockdemo")
        [[ $program == comparebench ]] && command=("$comparebench" --runs 1 "${small[@]}")
        BROWSER=/bin/false DISPLAY=:99 timeout 120 "${command[@]}" --report b.html --open \
            </dev/null >out 2>err
        local code=$?
        [[ $code -eq 0 && $(cat out) != *"otwarta w przeglądarce"* &&
            $(cat out) == *"nie udało się otworzyć"* ]] ||
            fail "$program: BROWSER=/bin/false: exit code $code, said: $(cat out)"
    done
}

case_console_write_failure() {
    # The reason is the first failed write's, not a later flush's.
    local full
    full=$("$python" -c 'import errno, os; print(os.strerror(errno.ENOSPC))')
    timeout 60 "$comparebench" --compare base.json >/dev/full 2>err
    local code=$?
    [[ $code -eq 1 && $(wc -l <err) -eq 1 && $(cat err) == comparebench:*"$full" ]] ||
        fail "comparebench >/dev/full: exit code $code, said: $(cat err)"
    timeout 60 "$comparebench" --runs 1 --json full.json "${small[@]}" >/dev/full 2>err
    code=$?
    [[ $code -eq 1 && $(wc -l <err) -eq 1 && $(cat err) == comparebench:*"$full" ]] ||
        fail "comparebench's run >/dev/full: exit code $code, said: $(cat err)"
    "$python" -c 'import json, sys; json.load(open(sys.argv[1]))' full.json ||
        fail "comparebench's run >/dev/full: its JSON file not written whole"
    timeout 60 "$lockdemo" --experiment --seconds 0.02 </dev/null >/dev/full 2>err
    code=$?
    [[ $code -eq 1 && $(wc -l <err) -eq 1 && $(cat err) == lockdemo:*"$full" ]] ||
        fail "lockdemo >/dev/full: exit code $code, said: $(cat err)"
    timeout 60 "$lockdemo" </dev/null >/dev/full 2>err
    code=$?
    [[ $code -eq 1 && $(cat err) == lockdemo:*"$full" ]] ||
        fail "lockdemo's demonstration >/dev/full: exit code $code, said: $(cat err)"
}

# Runs the command with its standard output a pipe whose reader has already gone, and
# prints its exit status as the shell gives it (128 + the signal that ended it).
with_reader_gone() {  # COMMAND...
    "$python" - "$@" <<'PY'
import os, subprocess, sys
reader, writer = os.pipe()
os.close(reader)
code = subprocess.run(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=writer).returncode
print(code if code >= 0 else 128 - code)
PY
}

case_reader_gone() {
    local code reader
    # The stand-in opener keeps its ignored signals (SigIgn, a mask in hexadecimal).
    printf '#!/bin/sh\nawk "/^SigIgn/ { print \\$2 }" /proc/$$/status >"%s/ignored"\n' "$work" \
        >bin/ignored
    chmod +x bin/ignored
    for reader in gone 'head -c1' true; do
        rm -f j.json r.html l.json ignored
        if [[ $reader == gone ]]; then
            code=$(BROWSER="$work/bin/ignored" DISPLAY=:99 with_reader_gone timeout 60 \
                "$comparebench" --runs 1 --json j.json --report r.html --open "${small[@]}")
        else
            timeout 60 "$comparebench" --runs 1 --json j.json --report r.html "${small[@]}" \
                2>err | $reader >/dev/null
            code=${PIPESTATUS[0]}
        fi
        [[ $code -eq 0 ]] || fail "comparebench | $reader: exit code $code"
        "$python" -c 'import json, sys; json.load(open(sys.argv[1]))' j.json ||
            fail "comparebench | $reader: j.json not whole"
        [[ $(tail -c 8 r.html) == *'</html>'* ]] || fail "comparebench | $reader: r.html not whole"
        if [[ $reader == gone ]]; then
            [[ -s ignored ]] && ((!(0x$(cat ignored) & 0x1000))) ||
                fail "the opener started with SIGPIPE ignored (SigIgn $(cat ignored 2>/dev/null))"
            code=$(with_reader_gone timeout 60 "$lockdemo" --experiment --seconds 0.02 --json l.json)
        else
            timeout 60 "$lockdemo" --experiment --seconds 0.02 --json l.json </dev/null 2>err |
                $reader >/dev/null
            code=${PIPESTATUS[0]}
        fi
        [[ $code -eq 0 ]] || fail "lockdemo --experiment | $reader: exit code $code"
        "$python" -c 'import json, sys; json.load(open(sys.argv[1]))' l.json ||
            fail "lockdemo --experiment | $reader: l.json not whole"
        no_part_files "a reader gone ($reader)"
    done
    for program in "$comparebench" "$lockdemo"; do
        code=$(with_reader_gone "$program" --help)
        [[ $code -eq 0 ]] || fail "$program --help, its reader gone: exit code $code"
    done
}

case_nested_file() {
    "$python" -c 'open("nested.json", "w").write("[" * 10_000_000 + "]" * 10_000_000)'
    "$python" - "$comparebench" <<'PY' || fail "a nested file: $(cat err)"
import resource, subprocess, sys
run = subprocess.run([sys.argv[1], "--compare", "nested.json"], capture_output=True, timeout=60)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
open("err", "wb").write(run.stderr)
print("a 20 MB nested file: exit code %d, %.0f MiB at most" % (run.returncode, peak))
sys.exit(0 if run.returncode == 2 and b"nested.json" in run.stderr and peak < 256 else 1)
PY
}

# Polls every 20 ms, for at most SECONDS, until the command succeeds; false if it never did.
wait_for() {  # SECONDS COMMAND...
    local tries=$(($1 * 50))
    shift
    until "$@"; do
        ((tries-- > 0)) || return 1
        sleep 0.02
    done
}
has_part_file() {  # NAME: made before any run, once the interruption's handler is in place
    compgen -G "$1.*.part" >/dev/null
}
state_of() {  # PID STATE: the process's state letter in /proc
    [[ $(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) == "$2" ]]
}

case_stop_and_quit() {
    local code pid
    # With job control, as from a terminal: a script's background job would start with
    # SIGINT and SIGQUIT ignored.
    set -m
    "$comparebench" --runs 20 --json j.json --report r.html 40 40 40 450 450 >out 2>err &
    pid=$!
    set +m
    wait_for 60 has_part_file j.json || fail "SIGQUIT: no part file within a minute"
    kill -QUIT "$pid"
    wait "$pid"
    code=$?
    [[ $code -eq 131 && $(cat err) == *Przerwano* ]] || fail "SIGQUIT: exit code $code, $(cat err)"
    no_part_files SIGQUIT
    # Stopped and continued as from a terminal, then ended.
    set -m
    "$comparebench" --runs 20 --json j.json --report r.html 40 40 40 450 450 >out 2>err &
    pid=$!
    set +m
    wait_for 60 has_part_file j.json || fail "SIGTSTP: no part file within a minute"
    kill -TSTP "$pid"
    wait_for 10 state_of "$pid" T || fail "SIGTSTP did not stop it"
    ls ./*.part >/dev/null 2>&1 || fail "no part file while stopped"
    kill -CONT "$pid"
    wait_for 10 eval '! state_of "$pid" T' || fail "SIGCONT did not continue it"
    kill -TERM "$pid"
    wait "$pid"
    code=$?
    [[ $code -eq 143 ]] || fail "stopped, continued, ended: exit code $code"
    no_part_files "SIGTSTP, SIGCONT, SIGTERM"
}

timeout 60 "$comparebench" --runs 1 --json base.json "${small[@]}" >/dev/null 2>&1 ||
    fail "no saved file to change"

while IFS='|' read -r number function outcome; do
    "$function"
    echo "case $number: $outcome"
done <<'CASES'
1|case_not_utf8_name|a name not UTF-8: exit 0, no part file, the JSON valid UTF-8 and says what it replaced, its command line gives the very bytes back; compared, the comparison's JSON the same
2|case_command_to_repeat|the command to repeat: $( ), braces, a line end, ~ and # stay in their words when pasted; nothing runs
3|case_forged_console|a saved file's field with line ends and C1 controls: shown escaped on its own line; no second entry
4|case_figures_that_cannot_be|figures that cannot be true together (each kind a unit case): exit 2 and one line naming the file and the field; beside a readable file, that one shown and the refusal listed
5|case_open|--open: an absolute path to the opener, %s once, a failing opener said
6|case_console_write_failure|standard output on a full disk: exit 1 and one line with the first failure's reason, both programs
7|case_nested_file|a 20 MB nested file: exit 2 under 256 MiB
8|case_stop_and_quit|SIGQUIT and SIGTSTP, SIGCONT, SIGTERM: no part file, death by the signal
9|case_reader_gone|standard output's reader gone (a closed pipe, | head -c1, | true): the files whole, no part file, exit 0; the opener without SIGPIPE ignored
CASES
[[ $status -eq 0 ]] && echo "untrusted input: every case has its outcome"
exit $status
