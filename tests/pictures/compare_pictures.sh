#!/bin/sh
# Draws the README's pictures afresh and compares them with the committed ones.
#
# Usage: compare_pictures.sh READMEPICTURES COMMITTED_DIR
set -eu
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$1" "$out"
status=0
for drawn in "$out"/*.svg; do
  name=$(basename "$drawn")
  if ! cmp -s "$drawn" "$2/$name"; then
    echo "$name is not what the game draws now: run make pictures and commit docs/pictures" >&2
    status=1
  fi
done
exit $status
