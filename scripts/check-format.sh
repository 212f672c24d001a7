#!/usr/bin/env bash
# Checks that every C++ source follows .clang-format, with the clang-format of Debian 12
# (version 14): another version may lay out the same code differently.
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(clang-format --version)
if [[ $version != *"version 14."* ]]; then
    echo "clang-format 14 is needed for the format check; found: $version" >&2
    exit 1
fi
git ls-files '*.cpp' '*.h' '*.inl' | xargs clang-format --dry-run --Werror
echo "format: every source follows .clang-format"
