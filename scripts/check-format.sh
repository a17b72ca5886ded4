#!/bin/sh
# Fails when a C++ file of the project is not laid out as the project's
# .clang-format says; clang-format -i on the file named puts it right.
#
# Usage: check-format.sh [SOURCE_ROOT] (default: this script's checkout)
set -eu

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
files=$(find src tools tests bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
# shellcheck disable=SC2086 # file names without spaces
clang-format --dry-run -Werror $files
echo "format: $(printf '%s\n' "$files" | wc -l) files as .clang-format says"
