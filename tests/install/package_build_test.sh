#!/bin/sh
# Makes the Debian package as a packager does, with `make deb`, for the
# package tests that follow, and checks that making it leaves make install's
# manifest (build/install_manifest.txt) as it was: a later `make uninstall`
# must remove the files of the real install, never the package's /usr paths.
#
# Usage: package_build_test.sh SOURCE_DIR
set -eu
source=$1
manifest=$source/build/install_manifest.txt
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The time of the last change to the nanosecond: a rewrite with the same bytes counts.
state() { if [ -e "$manifest" ]; then stat -c '%y %s' "$manifest" && sha256sum <"$manifest"; else echo absent; fi; }

before=$(state)
# Run as a command of its own, not as a part of a make run that started us.
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$source" --no-print-directory deb >"$log" 2>&1 ||
  { cat "$log" >&2; exit 1; }
after=$(state)
if [ "$before" != "$after" ]; then
  printf 'make deb changed %s:\nbefore: %s\nafter: %s\n' "$manifest" "$before" "$after" >&2
  exit 1
fi
set -- "$source"/build-deb/package/lettermosaic_*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
  echo "make deb left not one package: $*" >&2
  exit 1
fi
echo "make deb: $1"
