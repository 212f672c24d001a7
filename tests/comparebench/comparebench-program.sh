#!/usr/bin/env bash
# comparebench as a user runs it, one case per call: a short comparison with all three
# files, read back; then what it refuses. The pictures are kept in ARTIFACTS.
#   comparebench-program.sh CASE PYTHON CHECKER ARTIFACTS COMMAND...
# A case that cannot run here (a tool missing, or a native program's case under wine)
# says why and ends with 77, which ctest reports as skipped.
set -uo pipefail
case=$1
python=$2
checker=$3
artifacts=$4
shift 4
command=("$@")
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
skip() {
    echo "skipped: $*"
    exit 77
}
# A native program only: under wine the signals, the console, the file size limit and
# what the system tells of the processors' times are wine's own.
native_only() {
    ((${#command[@]} == 1)) || skip "$1 is a native program's case; here it runs under ${command[0]}"
}
needs() {  # TOOL WHAT
    command -v "$1" >/dev/null || skip "$2 needs $1, which is not installed"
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
# An output's part file, made before any run, after the interruption's handler is in place.
has_part_file() {  # NAME
    compgen -G "$1.*.part" >/dev/null
}

# A short comparison with all three files, each read back by a reader of its format.
# (Relative names: a Windows program under wine sees this folder as its own.)
case_outputs() {
    timeout 240 "${command[@]}" --runs 2 --timeline t.svg --trace t.json --json f.json \
        15 25 35 150 450 >out 2>err
    local code=$?
    tr -d '\r' <out >report
    [[ $code -eq 0 ]] || fail "exit code $code: $(cat err)"
    [[ ! -s err ]] || fail "standard error is not a terminal, yet it said: $(cat err)"
    local time='[0-9]+([.,][0-9]+)? m?s' line
    for line in '^wyrazy 15 25 35, tablice 150 450; procesory do użytku: [0-9]+ \(logiczne: [0-9]+\)$' \
        "^jeden wątek: mediana $time \\($time … $time\\), 2 powtórzenia\$" \
        '^pięć wątków: mediana ' \
        '^pary: stosunki od [0-9]+[.,][0-9]{2} do [0-9]+[.,][0-9]{2} razy; pięć wątków szybsze w [0-2] z 2 par$' \
        '^granica maszyny: ' '^sprawność wobec granicy: '; do
        grep -qE "$line" report || fail "no line like '$line' in: $(cat report)"
    done
    # The summary first: the speedup in words, and two pairs said not to decide.
    head -1 report | grep >/dev/null -E '^Wynik: pięć wątków ([0-9]+[.,][0-9]+ razy szybciej|tyle samo)' ||
        fail "the report does not begin with the finding: $(head -3 report)"
    sed ':a;N;$!ba;s/\n  */ /g' report |
        grep >/dev/null 'tak mało par nie rozstrzyga: 2 pary dają pewność najwyżej 50[.,]0 %' ||
        fail "two pairs not said to decide nothing: $(head -4 report)"
    "$python" -c 'import sys; sys.exit(any(len(l.rstrip("\n")) > 80 for l in open(sys.argv[1], encoding="utf-8")))' \
        report || fail "a line longer than 80 columns where output is no terminal"
    "$python" "$checker" f.json t.svg t.json || fail "the files do not read back as they should"
    ls ./*.part >/dev/null 2>&1 && fail "part files left behind"
    cp t.svg "$artifacts/timeline.svg"
}

# The picture renders, as a viewer draws it.
case_picture_renders() {
    needs rsvg-convert "rendering the picture"
    timeout 240 "${command[@]}" --runs 1 --timeline t.svg 15 25 35 150 450 >out 2>err ||
        fail "the run: $(cat err)"
    rsvg-convert t.svg -o "$artifacts/timeline.png" || fail "the picture does not render"
}

# On a terminal, the progress is one line on standard error, rewritten in place; the
# report on standard output is the same.
case_progress_on_a_terminal() {
    native_only "the progress on a terminal"
    needs script "a terminal"
    local quoted
    printf -v quoted '%q ' "${command[@]}"
    script -qec "$quoted --runs 1 15 15 15 50 50 >/dev/null" "$work/typescript" >/dev/null
    grep -q $'\rjeden wątek: rozgrzewka' typescript ||
        fail "no progress line on a terminal: $(cat -v typescript)"
    grep -q 'pięć wątków: 1 z 1' typescript || fail "the progress names no repetition"
}

# A file named with Polish letters is written under that very name (in a UTF-8 locale,
# from which wine reads the command line), with nothing left beside it; runs of about a
# millisecond are warned of, in the report and in the file.
case_polish_name_and_short_runs() {
    LC_ALL=C.UTF-8 timeout 60 "${command[@]}" --runs 1 --json wyniki_zażółć.json 15 15 15 50 50 \
        >out 2>err || fail "a file named in Polish: $(cat err)"
    [[ -s wyniki_zażółć.json ]] || fail "no file named wyniki_zażółć.json: $(ls)"
    [[ $(ls | grep -c '^wyniki') -eq 1 ]] || fail "other files beside it: $(ls)"
    # The warning holds for a one-thread median or a work under 50 ms. Under wine both are
    # wall times, which a loaded machine can stretch past it: then none is expected.
    local short
    short=$("$python" -c 'import json, sys
f = json.load(open(sys.argv[1], encoding="utf-8"))
print(int(f["sequential"]["median"] < 0.05 or f["work"] < 0.05))' wyniki_zażółć.json) ||
        fail "wyniki_zażółć.json does not read"
    if ((short)); then
        tr -d '\r' <out | grep >/dev/null '^Uwaga: przebieg jednowątkowy trwa tylko' ||
            fail "no warning of the short runs: $(cat out)"
        grep -q '"kind": "short"' wyniki_zażółć.json || fail "no warning in the JSON file"
    else
        echo "the runs took 50 ms and more here: no warning of short runs is expected"
        grep -q '"kind": "short"' wyniki_zażółć.json && fail "a warning of short runs that took 50 ms"
    fi
}

# On one processor the threaded Fibonacci tasks wait almost only for the processor, and
# the system switched them out to give it to another. (Elsewhere than on Linux the time
# ready is not told apart.) A task's result file can block it for a while on a busy
# disk, so the rule holds for the usual task, the median of the six.
case_one_processor() {
    native_only "waiting on one processor"
    needs taskset "one processor"
    taskset -c 0 timeout 120 "${command[@]}" --runs 3 --json one.json 25 35 35 150 150 \
        >/dev/null 2>err || fail "on one processor: $(cat err)"
    "$python" -c '
import json, sys
import statistics
figures = json.load(open(sys.argv[1]))
tasks = [task for run in figures["threadedRuns"] for task in run["tasks"][1:3]]
told = "; ".join("waited %.4f s, of it %.4f s ready, %d involuntary switches" % (
    task["end"] - task["start"] - task["cpuSeconds"], task["readySeconds"],
    task["contextSwitches"]["involuntary"]) for task in tasks)
shares = [task["readySeconds"] / max(task["end"] - task["start"] - task["cpuSeconds"], 1e-9)
          for task in tasks]
if statistics.median(shares) < 0.8 or any(
        task["contextSwitches"]["involuntary"] < 1 for task in tasks):
    sys.exit("the terms: " + told)' one.json ||
        fail "on one processor the terms' waiting is not ready time"
}

# Another program that keeps both processors busy meanwhile is warned of, as a kind
# scripts can read.
case_busy_machine() {
    native_only "another program on the processors"
    yes >/dev/null &
    local busy1=$!
    yes >/dev/null &
    local busy2=$!
    timeout 120 "${command[@]}" --runs 2 --json busy.json 15 25 35 150 450 >/dev/null 2>err
    kill "$busy1" "$busy2"
    "$python" -c '
import json, sys
figures = json.load(open(sys.argv[1]))
kinds = [w["kind"] for w in figures["warnings"]]
sys.exit(0 if "busy" in kinds and figures["othersProcessorSeconds"] > 0 else 1)' busy.json ||
        fail "no busy warning with two busy loops beside it: $(cat busy.json)"
}

# One processor shared with a busy loop: one thread gets half of it, five threads five
# sixths (the scheduler shares it per thread), so the threads are faster than the bound
# of 1 allows. That is the cause measured and named, never noise.
case_share_of_one_processor() {
    native_only "a processor shared with a busy loop"
    needs taskset "one processor"
    taskset -c 0 yes >/dev/null &
    local busy=$!
    # Twelve pairs: the interval leaves out the two most extreme at each end.
    taskset -c 0 timeout 120 "${command[@]}" --runs 12 --json share.json 35 35 35 150 150 \
        >out 2>err
    kill "$busy"
    "$python" -c '
import json, sys
figures = json.load(open(sys.argv[1]))
kinds = [w["kind"] for w in figures["warnings"]]
interval = figures["speedupInterval"]
print("one processor beside a busy loop: speedup %.2f (%.2f … %.2f, %.1f %%), bound %.2f, %s" % (
    figures["speedup"], interval["low"], interval["high"], 100 * interval["confidence"],
    figures["bound"], kinds))
if "overBoundNoise" in kinds or "overBound" in kinds:
    sys.exit("called it %s" % kinds)
if interval["low"] > figures["bound"] and "overBoundShare" not in kinds:
    sys.exit("the whole interval above the bound, yet no overBoundShare")
if interval["low"] <= 1:
    sys.exit("the threads did not take a larger share: %s" % interval)' share.json ||
        fail "one processor beside a busy loop: $(tr -d '\r' <out)"
    tr -d '\r' <out | sed ':a;N;$!ba;s/\n  */ /g' |
        grep >/dev/null '^Uwaga: zmierzone przyspieszenie .* Inne programy zajmowały' ||
        fail "no sentence of the share on the console: $(cat out)"
}

# A guess: kept, shown beside the measurement; refused in one line when it is none.
case_guess() {
    timeout 60 "${command[@]}" --runs 1 --guess 4,5 --json g.json --report g.html 15 15 15 50 50 \
        >out 2>err || fail "--guess: $(cat err)"
    grep -q '^przypuszczenie 4[.,]5×; pięć wątków dało [0-9]' out ||
        fail "no sentence of the guess: $(cat out)"
    "$python" -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["guess"] != 4.5)' g.json ||
        fail "the guess is not kept in the JSON file"
    grep -qE '<data class="guess" value="4.500000">4[.,]5×</data>' g.html || fail "no guess on the page"
    local guess code
    for guess in 0 -1 1001 abc 2x ''; do
        timeout 60 "${command[@]}" --runs 1 --guess "$guess" 15 15 15 50 50 >out 2>err
        code=$?
        [[ $code -eq 2 && ! -s out && $(tr -d '\r' <err | wc -l) -eq 1 ]] ||
            fail "--guess '$guess': exit code $code, said: $(cat out err)"
    done
    # Asked for on the console (the menu entries' way), one line; the plain command never
    # reads its input.
    printf '3\n' | timeout 60 "${command[@]}" --ask-guess --runs 1 --json asked.json 15 15 15 50 50 \
        >out 2>err || fail "--ask-guess: $(cat err)"
    "$python" -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["guess"] != 3)' asked.json ||
        fail "the guess asked for is not kept"
    printf '\n' | timeout 60 "${command[@]}" --ask-guess --runs 1 --json skipped.json 15 15 15 50 50 \
        >out 2>err || fail "--ask-guess skipped: $(cat err)"
    "$python" -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["guess"] is not None)' \
        skipped.json || fail "Enter did not skip the guess"
    printf '3\n' | timeout 60 "${command[@]}" --runs 1 --json plain.json 15 15 15 50 50 >out 2>err
    grep -q Zgadnij out && fail "the plain command asked for a guess"
    "$python" -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["guess"] is not None)' \
        plain.json || fail "the plain command took a guess"
}

# A class: thirty files made from one run, the first as it was saved and a format 1
# copy among them, side by side in one table and one chart, in well under a minute.
case_class() {
    timeout 240 "${command[@]}" --runs 2 --json f.json 15 25 35 150 450 >/dev/null 2>err ||
        fail "the run to copy: $(cat err)"
    mkdir -p class
    "$python" -c '
import json, sys
run = json.load(open(sys.argv[1]))
for i in range(1, 31):
    copy = dict(run, machine=dict(run["machine"], processorName="Komputer %d" % i))
    if i == 30:
        copy["format"] = 1
        for key in ("speedupInterval", "verdict", "guess"):
            del copy[key]
    json.dump(copy, open("class/sala%02d.json" % i, "w"))' f.json
    local started=$SECONDS
    timeout 120 "${command[@]}" --compare class/*.json --json class.json --report class.html \
        >out 2>err || fail "a class of thirty: $(cat err)"
    echo "a class of thirty files compared in $((SECONDS - started)) s"
    "$python" -c '
import json, sys
comparison = json.load(open(sys.argv[1]))["comparison"]
files, differences = comparison["files"], comparison["differences"]
assert len(files) == 30 and len(differences) == 58, (len(files), len(differences))
assert all(f["speedupInterval"] == files[0]["speedupInterval"] for f in files), "format 1 read"
assert all(d["to"] == "class/sala%02d.json" % (2 + i // 2) for i, d in enumerate(differences))
assert {d["run"] for d in differences} == {"sequential", "threaded"}
for d in differences:
    for task in d["tasks"]:
        assert task["wallSeconds"] == 0 and d["mainCause"] == "none"' \
        class.json || fail "the class's JSON file"
    [[ $(grep -c '^<details>' class.html) -eq 30 && $(grep -c '<table class="class">' class.html) -eq 1 &&
        $(grep -c '<g class="file[ "]' class.html) -eq 30 ]] ||
        fail "a class's page: one table, one chart of thirty points, thirty folded timelines"
    # Copies of one run differ in nothing: each row says so, against the first.
    [[ $(grep -c '>brak</td></tr>' class.html) -eq 29 &&
        $(grep -c '>wobec tego pliku</td></tr>' class.html) -eq 1 ]] ||
        fail "a class's rows do not say how each file differs from the first"
    grep -q '^plik class/sala30.json: ' out || fail "no line for the format 1 file: $(cat out)"
    cp class.html "$artifacts/class.html"
}

# The processor scan on one processor: every threaded task on it, the models and the
# measured point read back from the JSON file and the picture. Two terms that matter
# and three small tasks: the curves stop rising at 2 (CheckScaling.py says why). The
# models take each task's median over three runs: one run held up (under wine a small
# task's time is its wall time) does not make a small task large.
case_scan() {
    timeout 240 "${command[@]}" --runs 3 --processors 1 --scaling s.svg --json s.json \
        40 35 15 50 50 >out 2>err || fail "the scan: $(cat err)"
    "$python" "$(dirname "$checker")/CheckScaling.py" s.json s.svg 2 ||
        fail "the scan does not read back"
    tr -d '\r' <out | grep >/dev/null '^Krzywe przestają rosnąć od 2 procesor' ||
        fail "no sentence of the plateau: $(cat out)"
    cp s.svg "$artifacts/scaling.svg"
}

# What it refuses before any run: exit 2 and one line on standard error naming what,
# nothing on standard output, no file made and no run begun.
case_refusals() {
    local code arguments says
    rm -f "$HOME"/Watki/*
    mkdir -p f
    # A path of 4096 bytes and more: longer than the interruption's handler keeps, and
    # than Linux takes, so refused up front for that. (Windows keeps 32768 characters, more
    # than a command line holds: there the system refuses the name itself.)
    local long long_says="za długa"
    long=$(printf 'd%.0s' {1..4100}).json
    ((${#command[@]} == 1)) || long_says="nie można zapisać pliku"
    while IFS='|' read -r arguments says; do
        eval "set -- $arguments"
        timeout 60 "${command[@]}" "$@" >out 2>err
        code=$?
        [[ $code -eq 2 && ! -s out && $(tr -d '\r' <err | wc -l) -eq 1 &&
            $(tr -d '\r' <err) == *"$says"* ]] ||
            fail "$arguments: exit code $code, said: $(cat out err)"
    done <<TABLE
--processors 0|--processors przyjmuje
--runs 1 --trace same.json --json=same.json 15 15 15 50 50|same.json
--runs 1 --timeline f/x.svg --json f/./x.svg 15 15 15 50 50|x.svg
--runs 1 --json missing/f.json 15 15 15 50 50|missing/f.json
--runs 1 --json $long 15 15 15 50 50|$long_says
41 40 40 450 450|"41" spoza listy
--runs 101 15 15 15 50 50|od 1 do 100
15 15 15 50|pięć wartości
15 15 15 50 50 50|nie 6
--compare|--compare wymaga zapisanych plików
--compare a.json --runs 3|--compare nie mierzy
--compare a.json --timeline t.svg|--compare nie mierzy
--compare a.json --processors 1|--compare nie mierzy
--compare a.json 15 15 15 50 50 --ask-guess|--compare nie mierzy
TABLE
    [[ -z $(ls f) && ! -e same.json && -z $(ls "$HOME/Watki") ]] ||
        fail "a refusal left files or began runs: $(ls f "$HOME/Watki") $(ls same.json 2>/dev/null)"
    ls ./*.part ./*/*.part >/dev/null 2>&1 && fail "a refusal left part files"
    # The most runs there may be.
    timeout 240 "${command[@]}" --runs 100 --json hundred.json 15 15 15 50 50 >out 2>err ||
        fail "--runs 100: $(cat err)"
    "$python" -c '
import json, sys
f = json.load(open(sys.argv[1]))
sys.exit(0 if len(f["sequentialRuns"]) == 100 == len(f["threadedRuns"]) else 1)' hundred.json ||
        fail "--runs 100 did not make 100 runs of each"
}

# Two runs given one path end with one whole file and nothing beside it.
case_two_runs_one_path() {
    mkdir -p f
    timeout 120 "${command[@]}" --runs 2 --json f/both.json 15 25 25 150 150 >/dev/null 2>err1 &
    timeout 120 "${command[@]}" --runs 2 --json f/both.json 15 25 25 150 150 >/dev/null 2>err2
    wait $! || fail "the first of two runs on one path: $(cat err1)"
    "$python" -c 'import json, sys; json.load(open(sys.argv[1]))' f/both.json ||
        fail "two runs on one path left no whole file"
    [[ $(ls f) == both.json ]] || fail "two runs on one path left: $(ls f)"
}

# Interrupted during the runs, it ends at once, dying of the signal as the shell expects
# (128 + its number, so that a loop in a script stops), with one line saying so and no
# unfinished file left. The signal is sent once the part files are there, which is
# after the handler is in place and before any run.
case_interrupted() {
    native_only "signals"
    local signal_and_code signal code pid sent
    for signal_and_code in INT:130 TERM:143 HUP:129; do
        signal=${signal_and_code%:*}
        # With job control, as from a terminal: a script's background job would start with
        # SIGINT and SIGQUIT ignored.
        set -m
        "${command[@]}" --runs 20 --timeline tl.svg --json j.json 40 40 40 450 450 >out 2>err &
        pid=$!
        set +m
        wait_for 60 has_part_file j.json || fail "SIG$signal: no part file within a minute"
        sent=$SECONDS
        kill -"$signal" "$pid"
        # Bounded: a run that went on is stopped here, and the case fails.
        wait_for 10 eval '! kill -0 "$pid" 2>/dev/null' || {
            fail "SIG$signal: it ran on for 10 s"
            kill -KILL "$pid"
        }
        wait "$pid"
        code=$?
        [[ $code -eq ${signal_and_code#*:} ]] || fail "SIG$signal: exit code $code, said: $(cat err)"
        echo "SIG$signal: ended $((SECONDS - sent)) s after it"
        [[ $(cat err) == *Przerwano* ]] || fail "SIG$signal: it said: $(cat err)"
        ls tl.svg* j.json* >/dev/null 2>&1 && fail "SIG$signal: it left: $(ls tl.svg* j.json*)"
    done
    # Started with SIGINT ignored (as a script's `program &` is), it stays so: the SIGINT
    # comes once its part file shows that it is past where the handler would be put.
    (
        trap '' INT
        exec "${command[@]}" --runs 12 --json ignored.json 35 35 35 450 450 >out 2>err
    ) &
    pid=$!
    wait_for 60 has_part_file ignored.json || fail "SIGINT ignored: no part file within a minute"
    kill -INT "$pid" || fail "it ended before the SIGINT came"
    wait "$pid"
    code=$?
    [[ $code -eq 0 && -s ignored.json ]] ||
        fail "an ignored SIGINT interrupted it: exit code $code, said: $(cat err)"
}

# A picture that cannot be written at the end (here: past the file size allowed, as on
# a full disk) makes it end with 1, naming the file, with nothing left.
case_picture_past_the_size_allowed() {
    native_only "the file size limit"
    (
        trap '' XFSZ
        ulimit -f 1
        exec "${command[@]}" --runs 1 --timeline full.svg 15 15 15 50 50 >out 2>err
    )
    local code=$?
    [[ $code -eq 1 && $(cat err) == *full.svg* ]] ||
        fail "a picture that could not be written: exit code $code, said: $(cat err)"
    ls full.svg* >/dev/null 2>&1 && fail "a picture not written left: $(ls full.svg*)"
}

function=case_$case
declare -F "$function" >/dev/null || {
    echo "no case $case" >&2
    exit 2
}
"$function"
[[ $status -eq 0 ]] && echo "comparebench, $case: as expected"
exit $status
