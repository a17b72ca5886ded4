#!/bin/sh
# Lists the source files of ours that the given build trees compile, one a
# line as "KEY BUILD_DIR FILE". KEY is a hash of everything that decides what
# clang-tidy finds in the file: its content and that of every header it
# includes (as the build's dependency log recorded them at its last compile),
# its compile command, .clang-tidy, clang-tidy's version and the tidy runner
# itself. KEY is "-" where the build has no valid record of the file's headers.
# A file that several trees compile is listed once, with the first tree.
#
# Usage: tidy-keys.sh BUILD_DIR... (each built with Ninja, holding a
# compile_commands.json)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
ours="^$root/(src|tools|tests|bench)/"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for build in "$@"; do
  [ -f "$build/compile_commands.json" ] || { echo "no compile_commands.json in $build" >&2; exit 1; }
  # One line per compiled file: build, file, object, command (CMake writes
  # "command" before "file" in each entry, each on a line of its own).
  awk -v build="$build" -v ours="$ours" '
    function value(line) { sub(/^ *"[a-z]+": "/, "", line); sub(/",?$/, "", line); return line }
    /^ *"command": / { command = value($0) }
    /^ *"file": / {
      file = value($0)
      if (file !~ ours) next
      object = command
      if (match(command, / -o [^ ]+/)) object = substr(command, RSTART + 4, RLENGTH - 4)
      print build "\t" file "\t" object "\t" command
    }' "$build/compile_commands.json" >>"$work/entries"
  # What each object included at its last compile: build, object, header.
  ninja -C "$build" -t deps 2>/dev/null | awk -v build="$build" '
    /^[^ ]/ { object = $1; sub(/:$/, "", object); valid = ($0 ~ /\(VALID\)$/); next }
    valid && NF { path = $1; if (path !~ /^\//) path = build "/" path; print build "\t" object "\t" path }
  ' >>"$work/deps" || true
done
touch "$work/entries" "$work/deps"
awk -F '\t' '!seen[$2]++' "$work/entries" >"$work/once"

# Every header's hash, each hashed once however many files include it.
cut -f 3 "$work/deps" | sort -u >"$work/paths"
tr '\n' '\0' <"$work/paths" | xargs -0 -r sha256sum >"$work/hashes" 2>/dev/null || true

# What decides the findings of every file alike.
{
  clang-tidy --version
  sha256sum "$root/.clang-tidy" "$root/scripts/run-tidy.sh"
} >"$work/common"

mkdir "$work/material"
awk -F '\t' -v dir="$work/material" -v common="$work/common" '
  FILENAME == ARGV[1] { hash = substr($0, 1, 64); path = substr($0, 67); hashes[path] = hash; next }
  FILENAME == ARGV[2] { key = $1 "\t" $2; deps[key] = deps[key] $3 "\n"; next }
  {
    n++
    print $1 "\t" $2 > (dir "/list")
    key = $1 "\t" $3
    if (!(key in deps)) next
    out = dir "/" n
    print $4 > out
    while ((getline line < common) > 0) print line > out
    close(common)
    count = split(deps[key], paths, "\n")
    for (i = 1; i < count; i++) print (paths[i] in hashes ? hashes[paths[i]] : "missing") " " paths[i] > out
    close(out)
  }' "$work/hashes" "$work/deps" "$work/once"

[ -f "$work/material/list" ] || exit 0
n=0
while IFS="$(printf '\t')" read -r build file; do
  n=$((n + 1))
  if [ -f "$work/material/$n" ]; then
    key=$(sha256sum <"$work/material/$n" | cut -c 1-64)
  else
    key=-
  fi
  printf '%s %s %s\n' "$key" "$build" "$file"
done <"$work/material/list"
