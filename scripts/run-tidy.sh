#!/bin/sh
# Runs clang-tidy, with the project's .clang-tidy, on every source file of the
# project that the given build trees compile, in parallel. Any finding is an
# error (.clang-tidy says so) and fails the run.
#
# Usage: run-tidy.sh [--cache DIR [--check-all]] BUILD_DIR...
#   Each BUILD_DIR holds a compile_commands.json; a file that several compile
#   is checked with the first one's flags.
#   --cache DIR: a file found clean leaves a stamp in DIR named after its key
#   (scripts/tidy-keys.sh: its content, its headers, its flags, .clang-tidy and
#   clang-tidy's version), and a file whose key has a stamp is not checked
#   again. --check-all checks every file all the same and renews the stamps.
# LM_TIDY_JOBS sets how many run at once (default: the number of cores).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${LM_TIDY_JOBS:-$(nproc)}
ours="^$root/(src|tools|tests|bench)/"

cache=""
check_all=no
while [ $# -gt 0 ]; do
  case $1 in
    --cache) cache=$2; shift 2 ;;
    --check-all) check_all=yes; shift ;;
    *) break ;;
  esac
done

list=$(mktemp)
trap 'rm -f "$list" "$list.all"' EXIT
"$root/scripts/tidy-keys.sh" "$@" >"$list.all"
[ -s "$list.all" ] || { echo "no source files of ours in $*" >&2; exit 1; }
total=$(wc -l <"$list.all")

if [ -n "$cache" ]; then
  mkdir -p "$cache"
  # Stamps stay across branches and undone changes; old ones go.
  find "$cache" -type f -mtime +30 -delete
fi
while read -r key build file; do
  if [ -n "$cache" ] && [ "$check_all" = no ] && [ "$key" != - ] && [ -e "$cache/$key" ]; then continue; fi
  printf '%s %s %s\n' "$key" "$build" "$file"
done <"$list.all" >"$list"
checked=$(wc -l <"$list")

# The compiler of the build is g++, whose -Wconversion leaves out the sign
# changes that clang's takes in; the compilers already hold those warnings.
# Each line of the list gives a run its key ($1), build tree ($2) and file
# ($3); xargs fails when any of its runs does.
status=0
if [ "$checked" -gt 0 ]; then
  LM_TIDY_STAMPS=$cache xargs -P "$jobs" -L 1 sh -c '
    out=$(clang-tidy --quiet --header-filter="$0" --extra-arg=-Wno-sign-conversion -p "$2" "$3" 2>&1) && s=0 || s=$?
    printf "%s\n" "$out" | grep -v "^[0-9]* warnings\{0,1\} generated\.$" || true
    [ "$s" = 0 ] && [ -n "$LM_TIDY_STAMPS" ] && [ "$1" != - ] && touch "$LM_TIDY_STAMPS/$1"
    exit $s' "$ours" <"$list" || status=$?
fi
[ "$status" = 0 ] || exit "$status"
if [ "$checked" = "$total" ]; then
  echo "clang-tidy: $total files, no findings"
else
  echo "clang-tidy: $checked of $total files checked, no findings; the others are unchanged since their last clean check"
fi
