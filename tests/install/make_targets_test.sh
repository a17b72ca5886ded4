#!/bin/sh
# The Makefile's own decisions, run for real in a scratch directory with a
# stand-in for CMake and for the programs it would build: `make play` keeps a
# library the player put in play/ and copies the shipped one only where there
# is none; `make bench` asks only for what the benchmark uses, so it runs on
# a machine without the test toolchain (no clang, CUPS, qemu, cross compiler).
#
# Usage: make_targets_test.sh SOURCE_DIR
set -eu
source=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { printf '%s\n' "$@" >&2; failed=1; }

# A PATH with the build tools the game needs and none of the test toolchain;
# cmake only says it ran.
bin=$scratch/bin
mkdir "$bin"
for tool in sh g++ ninja pkg-config make find head sort tr id cat cp mkdir rm printf; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
printf '#!/bin/sh\nexit 0\n' >"$bin/cmake"
chmod +x "$bin/cmake"

# A project directory: the real Makefile and scripts, a stand-in build/.
# shellcheck disable=SC2016 # the stand-ins expand their words when they run
tree() {
  dir=$scratch/$1
  mkdir -p "$dir/build/bench"
  ln -s "$source/Makefile" "$dir/Makefile"
  ln -s "$source/scripts" "$dir/scripts"
  echo "shipped library" >"$dir/build/mosai.dat"
  # The stand-in game says in which directory it ran and with which library.
  printf '#!/bin/sh\necho "game in ${PWD##*/} with $(cat mosai.dat)"\n' >"$dir/build/lettermosaic"
  printf '#!/bin/sh\necho "bench of $1"\n' >"$dir/build/bench/lettermosaic_bench"
  chmod +x "$dir/build/lettermosaic" "$dir/build/bench/lettermosaic_bench"
  printf '%s\n' "$dir"
}
run_make() {  # run_make DIR TARGET: its output, or the failure
  env -i PATH="$bin" HOME="$scratch" "$(command -v make)" -C "$1" --no-print-directory "$2" 2>&1 ||
    echo "make $2 failed"
}

# make play: without play/, and over a library the player put there.
fresh=$(tree fresh)
got=$(run_make "$fresh" play)
[ "$got" = "game in play with shipped library" ] || fail "make play without play/: $got"

own=$(tree own)
mkdir "$own/play"
echo "my library" >"$own/play/mosai.dat"
touch -d '2000-01-01' "$own/play/mosai.dat"  # older than the build's
got=$(run_make "$own" play)
[ "$got" = "game in play with my library" ] || fail "make play over the player's library: $got"
[ "$(cat "$own/play/mosai.dat")" = "my library" ] || fail "make play replaced the player's library"

# make bench, on this PATH without the test toolchain.
bench=$(tree bench)
got=$(run_make "$bench" bench)
[ "$got" = "bench of build/lettermosaic" ] || fail "make bench without the test toolchain: $got"
# The check itself is not lenient: the tests do need that toolchain.
if env -i PATH="$bin" sh "$source/scripts/check-prereqs.sh" test >/dev/null 2>&1; then
  fail "check-prereqs.sh test passed without clang, CUPS or qemu on PATH"
fi

[ "$failed" -eq 0 ] && echo "make play and make bench: ok"
exit "$failed"
