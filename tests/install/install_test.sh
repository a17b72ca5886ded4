#!/bin/sh
# make install's files under DESTDIR/PREFIX and nothing else; the installed
# game plays from an empty directory with the installed library and keeps its
# tables in the player's data directory; uninstall takes every file away
# again.
#
# Usage: install_test.sh BUILD_DIR E2E_TESTS
set -eu
build=$1
e2e=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The installed game runs as an ordinary user (nobody, under root), who must
# reach it.
chmod 755 "$scratch"
dest=$scratch/dest

DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null

expected="usr/games/lettermosaic
usr/games/lettermosaic-library
usr/share/games/lettermosaic/mosai.dat
usr/share/man/man1/lettermosaic-library.1
usr/share/man/man6/lettermosaic.6"
got=$(cd "$dest" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$got" != "$expected" ]; then
  printf 'installed files differ.\nexpected:\n%s\ngot:\n%s\n' "$expected" "$got" >&2
  exit 1
fi

# The installed game in a real terminal: from an empty directory, with its
# own library, and where the environment or a game folder puts its files.
LETTERMOSAIC_GAME=$dest/usr/games/lettermosaic "$e2e" --gtest_filter='GameInAnEmptyDirectory.*:InstalledGame.*' \
  >"$scratch/e2e.log" 2>&1 || { cat "$scratch/e2e.log" >&2; exit 1; }
# Every one of them ran: none may be skipped here.
if grep -q '\[  SKIPPED \]' "$scratch/e2e.log"; then cat "$scratch/e2e.log" >&2; exit 1; fi
"$dest/usr/games/lettermosaic" --version </dev/null >/dev/null
"$dest/usr/games/lettermosaic-library" --help </dev/null >/dev/null

DESTDIR=$dest cmake -DMANIFEST="$build/install_manifest.txt" -P "$(dirname "$0")/../../cmake/Uninstall.cmake" >/dev/null
left=$(cd "$dest" && find . -type f -o -type l)
if [ -n "$left" ]; then
  printf 'uninstall left:\n%s\n' "$left" >&2
  exit 1
fi
echo "install and uninstall: ok"
