#!/bin/sh
# Usage: standard_streams.sh TOOL
#
# The tool as a filter: "-" reads the text from standard input, -o
# /dev/stdout writes the library there (the summary then goes to standard
# error), and every command whose output cannot be written (/dev/full) says
# so and fails.
set -eu
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail=0
complain() { echo "$*" >&2; fail=1; }

printf '# source: Nicomachean Ethics\nWell begun is half done.\n-- Aristotle\n' >"$work/q.txt"
"$tool" build - -o "$work/m.dat" <"$work/q.txt" >/dev/null || complain "build -: failed"
[ "$(wc -c <"$work/m.dat")" = 160 ] || complain "build -: no record"
"$tool" check --text - <"$work/q.txt" >"$work/out" || complain "check --text -: failed"
grep -q '^standard input: 1 quote; no problems found$' "$work/out" || complain "check --text -: $(cat "$work/out")"

"$tool" build "$work/q.txt" -o /dev/stdout 2>"$work/err" | cmp -s - "$work/m.dat" ||
  complain "build -o /dev/stdout: not the library alone"
grep -q '^/dev/stdout: 1 quote$' "$work/err" || complain "build -o /dev/stdout: no summary on standard error"

for command in "list $work/m.dat" "list --text $work/m.dat" "check $work/m.dat" "check --text $work/q.txt" \
  "build $work/q.txt -o $work/again.dat" "--help" "--version"; do
  status=0
  # shellcheck disable=SC2086 # the command's words
  "$tool" $command >/dev/full 2>"$work/err" || status=$?
  [ "$status" = 1 ] || complain "$command >/dev/full: status $status"
  grep -q '^lettermosaic-library: standard output: No space left on device$' "$work/err" ||
    complain "$command >/dev/full: $(cat "$work/err")"
done

[ $fail = 0 ] && echo "standard input and output: read, written and checked"
exit $fail
