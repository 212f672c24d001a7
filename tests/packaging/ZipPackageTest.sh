#!/usr/bin/env bash
# Makes the ZIP for Windows from the build and checks it as a user unpacking it sees it:
# the three programs and the read-me, nothing else; the read-me with Windows line ends;
# lockdemo run from the unpacked folder.
#   ZipPackageTest.sh BUILD_DIR LOCKDEMO_CHECK RUNNER...
set -euo pipefail

build=$1
lockdemo_check=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$build" && cpack -G ZIP -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
}
package=$(ls "$work"/out/*.zip)
name=$(basename "$package" .zip)
echo "package: $name.zip"
[[ $name == watki-*-win64 ]] || fail "unexpected package name $name"

(cd "$work" && cmake -E tar xf "$package")
(cd "$work/$name" && find . -type f | sed 's|^\./||' | sort) >"$work/contents"
printf '%s\n' LICENSE.txt README.txt comparebench.exe lockdemo.exe multibench.exe solobench.exe >"$work/expected"
diff -u "$work/expected" "$work/contents" || fail "the package holds other files"

readme=$work/$name/README.txt
lines=$(wc -l <"$readme")
[[ $(grep -c $'\r$' "$readme") -eq $lines ]] || fail "README.txt has lines without CR LF"
grep -q 'C:\\users\\Watki\\' "$readme" || fail "README.txt does not name the result folder"
grep -q 'wielowątkowy' "$readme" || fail "README.txt lost its Polish letters"
licence=$work/$name/LICENSE.txt
grep -q '^MIT License' "$licence" || fail "LICENSE.txt is not the MIT licence"
[[ $(grep -c $'\r$' "$licence") -eq $(wc -l <"$licence") ]] || fail "LICENSE.txt has lines without CR LF"
# The byte-order mark tells every Notepad that the text is UTF-8.
[[ $(head -c 3 "$readme" | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "README.txt has no UTF-8 byte-order mark"

bash "$lockdemo_check" crlf "$@" "$work/$name/lockdemo.exe"
echo "the package holds the three programs and the read-me; lockdemo runs from it"
