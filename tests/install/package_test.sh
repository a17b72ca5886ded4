#!/bin/sh
# The Debian package holds the installed files, and dpkg installs and removes
# it in a scratch root (never the machine's own /usr).
#
# Usage: package_test.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(find "$scratch/out" -maxdepth 1 -name 'lettermosaic_*.deb')
[ -n "$deb" ] || { echo "no package made" >&2; exit 1; }

expected="./usr/games/lettermosaic
./usr/games/lettermosaic-library
./usr/share/games/lettermosaic/mosai.dat
./usr/share/man/man1/lettermosaic-library.1
./usr/share/man/man6/lettermosaic.6"
got=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
if [ "$got" != "$expected" ]; then
  printf 'package files differ.\nexpected:\n%s\ngot:\n%s\n' "$expected" "$got" >&2
  exit 1
fi

root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
# The scratch root has none of the libraries the package depends on.
dpkg --root="$root" --log=/dev/null --force-depends -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
  { cat "$scratch/dpkg.log" >&2; exit 1; }
for f in $expected; do
  [ -f "$root/$f" ] || { echo "dpkg did not install $f" >&2; exit 1; }
done
dpkg --root="$root" --log=/dev/null -r lettermosaic >>"$scratch/dpkg.log" 2>&1 ||
  { cat "$scratch/dpkg.log" >&2; exit 1; }
left=$(cd "$root" && find usr -type f 2>/dev/null || true)
[ -z "$left" ] || { printf 'dpkg -r left:\n%s\n' "$left" >&2; exit 1; }
echo "package: ok"
