#!/bin/sh
# Usage: round_trip.sh TOOL QUOTES.txt WORKDIR
#
# build QUOTES -> first.dat; list --text first.dat -> listed.txt; build
# listed.txt -> second.dat. The two libraries must be equal byte for byte, and
# the listed text must be the quotes' own text: comments gone, the lines of a
# quote joined by single blanks, one blank line between quotes.
set -eu
tool=$1 quotes=$2 work=$3
rm -rf "$work"
mkdir -p "$work"

"$tool" build "$quotes" -o "$work/first.dat" >/dev/null
"$tool" list --text "$work/first.dat" >"$work/listed.txt"
"$tool" build "$work/listed.txt" -o "$work/second.dat" >/dev/null
cmp "$work/first.dat" "$work/second.dat"

tr -d '\r' <"$quotes" | awk '
  /^#/ { next }
  {
    gsub(/^[ \t]+|[ \t]+$/, "")
    gsub(/[ \t]+/, " ")
  }
  $0 == "" { if (quote != "") { printf "%s%s", sep, quote; sep = "\n"; quote = "" } next }
  /^-- / { quote = quote "\n" $0 "\n"; next }
  { quote = (quote == "" ? $0 : quote " " $0) }
  END { if (quote != "") printf "%s%s", sep, quote }
' >"$work/expected.txt"
if ! cmp -s "$work/expected.txt" "$work/listed.txt"; then
  echo "the listed text differs from the quotes:" >&2
  diff "$work/expected.txt" "$work/listed.txt" | head -n 20 >&2
  exit 1
fi
echo "round trip of $quotes: $(grep -c '^-- ' "$work/listed.txt") quotes, equal"
