#!/usr/bin/env bash
# The command that repeats a run, pasted into bash: for file names with spaces, quotes,
# $( ), backquotes, braces, globs, ~, #, !, line ends and bytes that are not UTF-8, the
# JSON file's commandLine and the page's command (the same line) give a stand-in
# program exactly the words comparebench was given, and run nothing else; also typed
# into an interactive bash, where ! would recall history. The other shells given, each
# with `-c` and typed in: zsh and ksh the same for every name (the page names those
# three); dash (a POSIX shell, without $'…') for the names quoted in plain single
# quotes, and it shows that the others' line ends and stray bytes do need theirs.
#   command-round-trip.sh PYTHON COMPAREBENCH [zsh|ksh|dash PATH]...
set -uo pipefail
python=$1
comparebench=$2
shift 2
others=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/Watki" "$work/run"
export HOME=$work/home
cd "$work/run" || exit 1
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}
# The stand-in prints each of its words as NUL-ended bytes.
printf '#!/bin/sh\nfor word; do printf "%%s\\0" "$word"; done\n' >"$work/words"
chmod +x "$work/words"

names=(
    'a b.json'
    "it's \"quoted\".json"
    'r$(touch PWNED).json'
    'x`touch PWNED`.json'
    'x{1,2}.json'
    '*.json'
    '?[ab].json'
    '~'
    '#x.json'
    'a!b!!.json'
    $'line\nend.json'
    $'bad\xff\xfe.json'
    $'tab\tand\rcr.json'
    'zażółć $HOME ;|&<>.json'
    '-x.json'
)
for name in "${names[@]}"; do
    rm -rf ./* && mkdir -p page
    words=(--runs 1 --json "$name" --report page/r.html 15 15 15 50 50)
    timeout 60 "$comparebench" "${words[@]}" >/dev/null 2>err ||
        { fail "$(printf %q "$name"): $(cat err)"; continue; }
    "$python" - "$name" page/r.html >line <<'PY' || fail "$(printf %q "$name"): the page's command is not the JSON file's"
import html, json, os, re, sys
name = os.fsencode(sys.argv[1])
saved = json.loads(open(name, "rb").read().decode("utf-8"))
page = open(sys.argv[2], encoding="utf-8").read()
shown = html.unescape(re.findall(r"<pre><code>(.*?)</code></pre>", page, re.S)[-1])
assert shown == saved["commandLine"], (shown, saved["commandLine"])
assert "\n" not in shown
sys.stdout.write(shown.split(" ", 1)[1])
PY
    printf '%s\0' "${words[@]}" >want
    bash -c "$work/words $(cat line)" >got 2>err
    [[ ! -e PWNED ]] || fail "$(printf %q "$name"): pasting ran a command"
    cmp -s want got || fail "$(printf %q "$name"): bash -c gave back other words: $(cat line)"
    # Typed into an interactive bash, with history expansion on.
    printf 'set -H\n%s %s\n' "$work/words" "$(cat line)" |
        bash --norc --noprofile -i >got 2>/dev/null
    [[ ! -e PWNED ]] || fail "$(printf %q "$name"): typing it ran a command"
    cmp -s want got || fail "$(printf %q "$name"): an interactive bash gave back other words"
    for ((i = 0; i + 1 < ${#others[@]}; i += 2)); do
        shell=${others[i]} path=${others[i + 1]}
        rm -f PWNED
        if [[ $shell == dash && $(cat line) == *"\$'"* ]]; then
            # Not for dash: it reads $'\n' as the letters.
            "$path" -c "$work/words $(cat line)" >got 2>/dev/null
            cmp -s want got && fail "$(printf %q "$name"): dash read \$'…' as bash does"
            continue
        fi
        "$path" -c "$work/words $(cat line)" >got 2>err
        cmp -s want got || fail "$(printf %q "$name"): $shell -c gave back other words: $(cat line)"
        printf '%s %s\n' "$work/words" "$(cat line)" | "$path" -i >got 2>/dev/null
        [[ ! -e PWNED ]] || fail "$(printf %q "$name"): pasting into $shell ran a command"
        cmp -s want got || fail "$(printf %q "$name"): an interactive $shell gave back other words"
    done
done
checked=bash
for ((i = 0; i + 1 < ${#others[@]}; i += 2)); do checked+=", ${others[i]}"; done
[[ $status -eq 0 ]] &&
    echo "the command to repeat: ${#names[@]} names, each given back word for word by $checked"
exit $status
