#!/bin/sh
# The tidy cache's keys, on a small project built with Ninja: a file's key
# changes with the file, with a header it includes and with .clang-tidy, and
# stays when only a header it does not include changes.
#
# Usage: tidy_keys_test.sh SCRIPTS_DIR SCRATCH_DIR
set -eu

scripts=$1
scratch=$2
failures=0

rm -rf "$scratch"
mkdir -p "$scratch/scripts" "$scratch/src"
cp "$scripts/tidy-keys.sh" "$scripts/run-tidy.sh" "$scratch/scripts/"
printf 'Checks: -*,bugprone-*\n' >"$scratch/.clang-tidy"
printf 'inline int one() { return 1; }\n' >"$scratch/src/one.h"
printf 'inline int two() { return 2; }\n' >"$scratch/src/two.h"
printf '#include "one.h"\nint first() { return one(); }\n' >"$scratch/src/first.cpp"
printf '#include "two.h"\nint second() { return two(); }\n' >"$scratch/src/second.cpp"
cat >"$scratch/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(keys LANGUAGES CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
add_library(keys STATIC src/first.cpp src/second.cpp)
CMAKE
cmake -S "$scratch" -B "$scratch/build" -G Ninja >/dev/null
build() { cmake --build "$scratch/build" >/dev/null; }
# key FILE: the key of src/FILE now.
key() { sh "$scratch/scripts/tidy-keys.sh" "$scratch/build" | awk -v f="$scratch/src/$1" '$3 == f { print $1 }'; }

build
first=$(key first.cpp)
second=$(key second.cpp)
# expect WHAT FILE OLD changed|same
expect() {
  now=$(key "$2")
  if [ "$now" = - ] || [ -z "$now" ]; then
    echo "FAIL: $1: no key for $2" >&2
    failures=$((failures + 1))
  elif { [ "$4" = changed ] && [ "$now" = "$3" ]; } || { [ "$4" = same ] && [ "$now" != "$3" ]; }; then
    echo "FAIL: $1: the key of $2 should have $4" >&2
    failures=$((failures + 1))
  fi
}

expect "a second listing" first.cpp "$first" same

printf 'inline int one() { return 11; }\n' >"$scratch/src/one.h"
build
expect "one.h changed" first.cpp "$first" changed
expect "one.h changed" second.cpp "$second" same
first=$(key first.cpp)

printf 'int third() { return 3; }\n' >>"$scratch/src/second.cpp"
build
expect "second.cpp changed" second.cpp "$second" changed
expect "second.cpp changed" first.cpp "$first" same
second=$(key second.cpp)

printf 'Checks: -*,performance-*\n' >"$scratch/.clang-tidy"
expect ".clang-tidy changed" first.cpp "$first" changed
expect ".clang-tidy changed" second.cpp "$second" changed

[ "$failures" = 0 ] && echo "tidy keys: every case as expected"
exit "$failures"
