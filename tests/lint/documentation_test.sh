#!/bin/sh
# What the README and the game's manual page say that a test can see: the
# test labels are CTest's, the prerequisites are those scripts/check-prereqs.sh
# checks (with the CMake version CMakeLists.txt asks for), the Layout names
# every folder under tests/, and the game's --help usage is its manual's
# synopsis.
#
# Usage: documentation_test.sh SOURCE_ROOT BUILD_DIR GAME
set -eu

root=$1
build=$2
game=$3
readme="$root/README.md"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# The README as one line, so that a sentence can be found across its breaks.
text=$(tr '\n' ' ' <"$readme")
named() { case $text in *"$1"*) return 0 ;; esac; return 1; }

# The labels: the sentence "The labels are ..." against CTest's list.
# What a label is for, in parentheses after it, may name other things.
listed=$(printf '%s' "$text" | sed -n 's/.*The labels are \([^.]*\)\..*/\1/p' | sed 's/([^)]*)//g' | grep -o '`[a-z0-9_-]*`' | tr -d '`' | sort -u)
[ -n "$listed" ] || fail "the README lists no labels"
actual=$(ctest --test-dir "$build" --print-labels | sed -n 's/^  *//p' | sort -u)
for label in $actual; do
  printf '%s\n' "$listed" | grep -qx "$label" || fail "label $label is not in the README's list"
done
for label in $listed; do
  printf '%s\n' "$actual" | grep -qx "$label" || fail "the README lists label $label, which no test has"
done

# The prerequisites: every package the script can install, by its name.
packages=$({
  grep -oE 'need_(cmd|pkg) [^ ]+ [^ ;|)]+' "$root/scripts/check-prereqs.sh" | awk '{ print $3 }'
  grep -oE 'missing(_lean)?="\$missing(_lean)? [^"$ ]+"' "$root/scripts/check-prereqs.sh" | sed 's/.* \([^"]*\)"$/\1/'
} | sort -u)
[ -n "$packages" ] || fail "no packages found in scripts/check-prereqs.sh"
for package in $packages; do
  named "\`$package\`" || fail "prerequisite package $package is not in the README"
done
version=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\)).*/\1/p' "$root/CMakeLists.txt")
named "CMake $version" || fail "the README does not say CMake $version"

# The Layout: every folder under tests/.
for dir in "$root"/tests/*/; do
  name=tests/$(basename "$dir")
  named "\`$name\`" || fail "the README's Layout does not name $name"
done

# --help: its usage line is a line of the manual's synopsis, and both name the
# same options.
normal() { sed 's/^ *//; s/  */ /g; s/ *| */|/g; /^$/d'; }
usage=$("$game" --help | sed -n 's/^usage: //p' | normal)
synopsis=$(mandoc -T ascii -O width=200 "$root/man/lettermosaic.6" | sed 's/.\x08//g' |
  sed -n '/^SYNOPSIS/,/^[A-Z]/p' | sed '1d;$d' | normal)
printf '%s\n' "$synopsis" | grep -qxF "$usage" || fail "--help's usage \"$usage\" is not in the manual's synopsis"
options() { grep -oE -- '--[a-z-]+' | sort -u; }
[ "$(printf '%s\n' "$usage" | options)" = "$(printf '%s\n' "$synopsis" | options)" ] ||
  fail "--help and the manual's synopsis name different options"

[ "$failures" = 0 ] && echo "documentation: labels, prerequisites, layout and synopsis as the program has them"
exit "$failures"
