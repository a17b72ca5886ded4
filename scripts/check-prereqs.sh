#!/bin/sh
# Checks that the build and test prerequisites are installed. As root on
# Debian the missing packages are installed with apt-get; otherwise the one
# apt-get line that installs them is printed and the check fails.
#
# Usage: check-prereqs.sh play|test (the tests also need clang's libFuzzer and
# setpriv).
set -eu

purpose=${1:-play}

missing=""
need_cmd() { command -v "$1" >/dev/null 2>&1 || missing="$missing $2"; }
need_pc() { pkg-config --exists "$1" 2>/dev/null || missing="$missing $2"; }

need_cmd cmake cmake
need_cmd ninja ninja-build
need_cmd g++ g++
need_cmd pkg-config pkg-config
need_cmd make make
if command -v pkg-config >/dev/null 2>&1; then
  need_pc ncursesw libncurses-dev
  need_pc gtest libgtest-dev
  need_pc vterm libvterm-dev
else
  missing="$missing libncurses-dev libgtest-dev libvterm-dev"
fi
if [ "$purpose" = test ]; then
  need_cmd clang++ clang
  [ -n "$(find /usr/lib -name 'libclang_rt.fuzzer*.a' 2>/dev/null | head -n 1)" ] || missing="$missing libclang-rt-dev"
  need_cmd setpriv util-linux
  # The install tests: the manual-page checker and the package's dependencies.
  need_cmd mandoc mandoc
  need_cmd dpkg-shlibdeps dpkg-dev
fi

[ -z "$missing" ] && exit 0

# shellcheck disable=SC2086
set -- $missing
packages=$(printf '%s\n' "$@" | sort -u | tr '\n' ' ')
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing missing packages: $packages"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq $packages
else
  echo "Missing prerequisites. Install them, as root, with:" >&2
  echo "  apt-get install $packages" >&2
  exit 1
fi
