#!/bin/sh
# make install's files under DESTDIR/PREFIX and nothing else; the installed
# game plays from an empty directory with the installed library and keeps its
# tables in the player's data directory; uninstall names every file it takes
# away, takes them all, and refuses without a manifest or with nothing to
# remove.
#
# Usage: install_test.sh SOURCE_DIR BUILD_DIR E2E_TESTS
set -eu
source=$1
build=$2
e2e=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The installed game runs as an ordinary user (nobody, under root), who must
# reach it.
chmod 755 "$scratch"
dest=$scratch/dest
fail() { printf '%s\n' "$@" >&2; exit 1; }

# A manifest of our own: the tree's install_manifest.txt is make install's,
# and other tests of this tree may install at the same time.
DESTDIR=$dest cmake --install "$build" --prefix /usr >"$scratch/install.log"
sed -n 's|^-- Installing: '"$dest"'||p' "$scratch/install.log" >"$scratch/manifest.txt"

expected="usr/games/lettermosaic
usr/games/lettermosaic-library
usr/share/doc/lettermosaic/changelog.gz
usr/share/doc/lettermosaic/copyright
usr/share/games/lettermosaic/mosai.dat
usr/share/man/man1/lettermosaic-library.1.gz
usr/share/man/man6/lettermosaic.6.gz"
got=$(cd "$dest" && find . -type f -o -type l | sed 's|^\./||' | sort)
[ "$got" = "$expected" ] || fail "installed files differ." "expected:" "$expected" "got:" "$got"

# The installed game in a real terminal: from an empty directory, with its
# own library, and where the environment or a game folder puts its files.
LETTERMOSAIC_GAME=$dest/usr/games/lettermosaic "$e2e" --gtest_filter='GameInAnEmptyDirectory.*:InstalledGame.*' \
  >"$scratch/e2e.log" 2>&1 || { cat "$scratch/e2e.log" >&2; exit 1; }
# Every one of them ran: none may be skipped here.
if grep -q '\[  SKIPPED \]' "$scratch/e2e.log"; then cat "$scratch/e2e.log" >&2; exit 1; fi
"$dest/usr/games/lettermosaic" --version </dev/null >/dev/null
"$dest/usr/games/lettermosaic-library" --help </dev/null >/dev/null
zcat "$dest/usr/share/man/man6/lettermosaic.6.gz" | grep -q '^\.TH LETTERMOSAIC 6' || fail "lettermosaic.6.gz is not the manual page"

uninstall() { DESTDIR=$dest cmake -DMANIFEST="$1" -P "$source/cmake/Uninstall.cmake"; }
if uninstall "$scratch/none.txt" >"$scratch/out" 2>&1; then fail "uninstall without a manifest passed"; fi
grep -q 'Nothing to uninstall' "$scratch/out" || fail "uninstall without a manifest: $(cat "$scratch/out")"
uninstall "$scratch/manifest.txt" >"$scratch/out" 2>&1 || { cat "$scratch/out" >&2; exit 1; }
for f in $expected; do
  grep -qx -- "-- Removed $dest/$f" "$scratch/out" || fail "uninstall did not say it removed $f" "$(cat "$scratch/out")"
done
left=$(cd "$dest" && find . -type f -o -type l)
[ -z "$left" ] || fail "uninstall left:" "$left"
[ ! -e "$dest/usr/share/games/lettermosaic" ] || fail "uninstall left the empty share/games/lettermosaic"
if uninstall "$scratch/manifest.txt" >"$scratch/out" 2>&1; then fail "an uninstall that removed nothing passed"; fi
grep -q 'Nothing removed' "$scratch/out" || fail "an uninstall that removed nothing: $(cat "$scratch/out")"
echo "install and uninstall: ok"
