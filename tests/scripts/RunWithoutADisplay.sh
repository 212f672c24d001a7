#!/usr/bin/env bash
# The run command without a graphical display: it says so, how to go on, and ends with
# 1 before it installs or builds anything (stand-ins for the tools it would call record
# any call).   RunWithoutADisplay.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in cmake apt-get sudo dpkg-query ninja; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/called"\n' "$tool" "$work" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
done

said=$(env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" \
    bash "$source_dir/scripts/run.sh" 2>&1 >/dev/null)
code=$?
if [[ $code -ne 1 || $said != *"no graphical display"*"desktop session"* ]]; then
    echo "FAIL: ended with $code and said: $said" >&2
    exit 1
fi
if [[ -s $work/called ]]; then
    echo "FAIL: called before saying so: $(cat "$work/called")" >&2
    exit 1
fi
echo "run.sh without a display: $said"
