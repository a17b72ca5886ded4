#!/bin/sh
# Usage: constant_memory.sh TOOL SANITIZED
#
# list, list --text and check of a 5 GiB library (sparse: zero bytes and two
# quotes, no disk used), and build of a text with a line of 100 MB through a
# pipe, under a memory limit far below their sizes. SANITIZED
# (ON/OFF) says how to limit: a sanitized tool cannot start under ulimit -v,
# so it gets the sanitizer's own limit on resident memory.
set -eu
tool=$1 sanitized=$2
limit_mb=256
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

printf 'Well begun is half done.\n-- Aristotle\n' >"$work/q.txt"
"$tool" build "$work/q.txt" -o "$work/one.dat" >/dev/null
truncate -s 5G "$work/big.dat"
# The quote as record 2 and as the last record but one.
dd if="$work/one.dat" of="$work/big.dat" bs=160 seek=1 conv=notrunc status=none
dd if="$work/one.dat" of="$work/big.dat" bs=160 seek=33554430 conv=notrunc status=none

limited() {
  if [ "$sanitized" = ON ]; then
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}hard_rss_limit_mb=$limit_mb" "$@"
  else
    (ulimit -v $((limit_mb * 1024)) && exec "$@")
  fi
}

fail=0
expect() {  # expect STATUS WHAT COMMAND...
  want=$1 what=$2
  shift 2
  set +e
  limited "$@" >"$work/out" 2>"$work/err"
  got=$?
  set -e
  if [ "$got" != "$want" ]; then
    echo "$what: status $got, not $want" >&2
    head -c 2000 "$work/err" >&2
    fail=1
  fi
}

expect 0 "list" "$tool" list "$work/big.dat"
grep -q '^#2$' "$work/out" || { echo "list: record 2 missing" >&2; fail=1; }
grep -q '^#33554431$' "$work/out" || { echo "list: record 33554431 missing" >&2; fail=1; }
grep -q '^#3 to #33554430  (33554428 records of zero bytes' "$work/out" || { echo "list: no run of zero records" >&2; fail=1; }

expect 1 "check" "$tool" check "$work/big.dat"
# Every zero record counts, read from the disk or passed over as a hole, and
# nothing more is said of records that are never drawn.
grep -q '^problem: records 1, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 33554420 more have no letter: never drawn$' "$work/out" ||
  { echo "check: the letterless records not counted" >&2; cat "$work/out" >&2; fail=1; }
if grep -q '^note:' "$work/out"; then echo "check: notes on records never drawn" >&2; cat "$work/out" >&2; fail=1; fi

expect 1 "list --text" "$tool" list --text "$work/big.dat"
[ "$(grep -c '^-- Aristotle$' "$work/out")" = 2 ] || { echo "list --text: the two quotes missing" >&2; fail=1; }
grep -q '^records 3 to 33554430 cannot be written as text' "$work/err" ||
  { echo "list --text: the zero records not named" >&2; fail=1; }

# A line of 100 MB: of one word, which cannot fit, and of blanks between two
# words, which count as one.
line_of() { head -c 100000000 /dev/zero | tr '\0' "$1"; }
{ line_of x; printf '\n-- A\n'; } | expect 1 "build of a long word" "$tool" build - -o "$work/long.dat"
grep -q '^standard input:1: the quote does not fit in five lines of 26 characters$' "$work/err" ||
  { echo "build of a long word: $(head -c 300 "$work/err")" >&2; fail=1; }
{ printf 'Far'; line_of ' '; printf 'apart.\n-- A\n'; } | expect 0 "build of a long blank" "$tool" build - -o "$work/far.dat"
[ "$(head -c 10 "$work/far.dat" 2>/dev/null)" = "Far apart." ] || { echo "build of a long blank: not built" >&2; fail=1; }

[ $fail = 0 ] && echo "5 GiB library listed and checked, a 100 MB line built, under a ${limit_mb} MiB limit"
exit $fail
