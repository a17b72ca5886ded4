#!/bin/sh
# Runs clang-tidy, with the project's .clang-tidy, on every source file of the
# project that the given build trees compile, in parallel. Any finding is an
# error (.clang-tidy says so) and fails the run.
#
# Usage: run-tidy.sh BUILD_DIR... (each holds a compile_commands.json; a file
# that several compile is checked with the first one's flags)
# LM_TIDY_JOBS sets how many run at once (default: the number of cores).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${LM_TIDY_JOBS:-$(nproc)}
ours="^$root/(src|tools|tests|bench)/"

list=$(mktemp)
trap 'rm -f "$list"' EXIT
for build in "$@"; do
  [ -f "$build/compile_commands.json" ] || { echo "no compile_commands.json in $build" >&2; exit 1; }
  sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" | grep -E "$ours" |
    sed "s|^|$build |" >>"$list"
done
# A file that two trees compile is checked once, with the first tree's flags.
awk '!seen[$2]++' "$list" >"$list.once" && mv "$list.once" "$list"
[ -s "$list" ] || { echo "no source files of ours in $*" >&2; exit 1; }

# The compiler of the build is g++, whose -Wconversion leaves out the sign
# changes that clang's takes in; the compilers already hold those warnings.
# Each line of the list gives a run its build tree ($1) and file ($2); xargs
# fails when any of its runs does.
status=0
xargs -P "$jobs" -L 1 sh -c '
  out=$(clang-tidy --quiet --header-filter="$0" --extra-arg=-Wno-sign-conversion -p "$1" "$2" 2>&1) && s=0 || s=$?
  printf "%s\n" "$out" | grep -v "^[0-9]* warnings\{0,1\} generated\.$" || true
  exit $s' "$ours" <"$list" || status=$?
[ "$status" = 0 ] && echo "clang-tidy: $(wc -l <"$list") files, no findings"
exit "$status"
