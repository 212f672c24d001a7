#!/usr/bin/env bash
# The errors of the console programs under a Polish locale and under C: the system's
# reason in the user's language (the C library's translations), then what to do next.
# The Polish locale is made here, in a folder of the test's own, where the system has
# none installed.
#   ErrorsInTheUsersLanguage.sh COMPAREBENCH LOCKDEMO
set -uo pipefail
comparebench=$1
lockdemo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

locpath=()
if ! locale -a 2>/dev/null | grep >/dev/null -ix 'pl_PL\.utf-\?8'; then
    if ! command -v localedef >/dev/null || ! localedef -i pl_PL -f UTF-8 "$work/pl_PL.UTF-8" 2>/dev/null; then
        echo "no Polish locale and none can be made (the locales package)"
        exit 77
    fi
    locpath=(LOCPATH="$work")
fi
[[ -e /usr/share/locale/pl/LC_MESSAGES/libc.mo ]] || {
    echo "the C library's Polish texts are not installed (libc-l10n)"
    exit 77
}

mkdir -p here
# Each case: the program and its arguments, then what its one line must hold under
# pl_PL.UTF-8 and under C (a pattern each, | between them).
check() {  # LOCALE EXPECTED PROGRAM ARGUMENTS...
    local language=$1 expected=$2
    shift 2
    local err code
    err=$(cd here && env -u LANGUAGE -u LC_MESSAGES LC_ALL="$language" "${locpath[@]}" \
        timeout 60 "$@" 2>&1 >/dev/null </dev/null)
    code=$?
    [[ $code -eq 2 ]] || fail "$language $*: exit code $code, said: $err"
    [[ $(printf '%s\n' "$err" | wc -l) -eq 1 ]] || fail "$language $*: not one line: $err"
    [[ $err == $expected ]] || fail "$language $*: said '$err', not '$expected'"
}
folder=$(cd here && pwd -P)
for language in pl_PL.UTF-8 C; do
    if [[ $language == C ]]; then
        missing='No such file or directory'
        denied='Permission denied'
    else
        missing='Nie ma takiego pliku ani katalogu'
        denied='Brak dostępu'
    fi
    check $language "comparebench: plik nie-ma.json: nie można go odczytać: $missing; sprawdź nazwę pliku (szukano w folderze $folder)" \
        "$comparebench" --compare nie-ma.json
    check $language "comparebench: nie można zapisać pliku brak/strona.html: $missing; nie ma folderu $folder/brak/: utwórz go albo wybierz inny (opcja --report PLIK)" \
        "$comparebench" --runs 1 --report brak/strona.html 15 15 15 50 50
    # sysfs refuses new files to everyone, root included.
    check $language "comparebench: nie można zapisać pliku /sys/wyniki.json: $denied; wybierz folder, w którym możesz zapisywać (opcja --json PLIK)" \
        "$comparebench" --runs 1 --json /sys/wyniki.json 15 15 15 50 50
    check $language "lockdemo: nie można zapisać pliku /sys/eksperyment.json: $denied; wybierz folder, w którym możesz zapisywać (opcja --json PLIK)" \
        "$lockdemo" --experiment --json /sys/eksperyment.json
    check $language "comparebench: nie można zapisać pliku .: to jest folder; podaj nazwę pliku w tym folderze (opcja --report PLIK)" \
        "$comparebench" --runs 1 --report . 15 15 15 50 50
done
[[ $status -eq 0 ]] && echo "errors in Polish and in C: the system's reason, then what to do"
exit $status
