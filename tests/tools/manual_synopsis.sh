#!/bin/sh
# Usage: manual_synopsis.sh TOOL MANUAL
#
# The usage lines of the tool's --help are the manual page's synopsis, line
# for line (the manual writes the placeholders in small letters).
set -eu
tool=$1 manual=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
normal() { tr 'A-Z' 'a-z' | sed 's/^ *//; s/  */ /g; /^$/d'; }
"$tool" --help | sed -n '2,/^$/p' | normal >"$work/help"
mandoc -T ascii -O width=200 "$manual" | sed 's/.\x08//g' | sed -n '/^SYNOPSIS/,/^[A-Z]/p' | sed '1d;$d' | normal \
  >"$work/synopsis"
if ! cmp -s "$work/help" "$work/synopsis"; then
  echo "--help and the manual's synopsis differ:" >&2
  diff "$work/help" "$work/synopsis" >&2 || true
  exit 1
fi
echo "--help and the manual's synopsis agree: $(wc -l <"$work/help") lines"
