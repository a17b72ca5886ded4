#!/bin/sh
# The package's life on a machine: install (the game setgid games through
# dpkg-statoverride, the shared tables made), an upgrade that keeps the
# tables and an administrator's own override, remove (tables kept), purge
# (tables, their directory and the package's override gone). dpkg runs in a
# private mount namespace over throw-away overlays of /usr, /var and /etc,
# so the machine's own files and package database stay as they are.
#
# Usage: package_lifecycle_test.sh PACKAGE_DIR
# Needs root and mount namespaces; without them it is skipped (status 77).
set -eu

if [ "${1:-}" != --inside ]; then
  set -- "$1"/lettermosaic_*.deb
  [ -f "$1" ] || { echo "no package in the package directory" >&2; exit 1; }
  if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: dpkg needs root to install the package (run as root)"
    exit 77
  fi
  if ! unshare -m true 2>/dev/null; then
    echo "skipped: no private mount namespace (unshare -m failed)"
    exit 77
  fi
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  # The mounts end with the namespace, when the inner run ends.
  unshare -m --propagation private sh "$0" --inside "$(realpath "$1")" "$scratch"
  exit
fi

deb=$2
scratch=$3
mount -t tmpfs lm-package-test "$scratch"
for dir in usr var etc; do
  mkdir "$scratch/$dir-upper" "$scratch/$dir-work"
  mount -t overlay overlay -o "lowerdir=/$dir,upperdir=$scratch/$dir-upper,workdir=$scratch/$dir-work" "/$dir"
done

game=/usr/games/lettermosaic
tables=/var/games/lettermosaic
log=$scratch/dpkg.log
fail() { printf '%s\n' "$@" >&2; [ ! -s "$log" ] || { echo "dpkg said:" >&2; cat "$log" >&2; }; exit 1; }
# The index of the manual pages (man-db's trigger, seconds a run) is no part
# of this package's life.
dpkg_do() { dpkg --log=/dev/null --no-triggers "$@" >>"$log" 2>&1 || fail "dpkg $* failed"; }
modes() { stat -c '%a %U:%G %n' "$@" 2>&1; }
override() { dpkg-statoverride --list "$game" || true; }
expect() {  # expect WHAT EXPECTED GOT
  [ "$2" = "$3" ] || fail "$1 differ." "expected:" "$2" "got:" "$3"
}

# The next version, from the same files: an upgrade runs the maintainer
# scripts of both.
unpacked=$scratch/unpacked
dpkg-deb -R "$deb" "$unpacked"
sed -i 's/^Version: .*/&.1/' "$unpacked/DEBIAN/control"
dpkg-deb -b "$unpacked" "$scratch/next.deb" >/dev/null
next_version=$(dpkg-deb --field "$scratch/next.deb" Version)

installed() {
  want_tables=$1
  expect "modes after install" "2755 root:games $game
755 root:root /usr/games/lettermosaic-library
755 root:root $tables
664 root:games $tables/mosai.esc
664 root:games $tables/mosai.hsc" "$(modes $game /usr/games/lettermosaic-library $tables $tables/mosai.esc $tables/mosai.hsc)"
  expect "overrides" "root games 2755 $game" "$(override)"
  expect "the easy table" "$want_tables" "$(cat $tables/mosai.esc)"
}

dpkg_do -i "$deb"
installed ""
: >"$log"
echo "a placed score" >$tables/mosai.esc

dpkg_do -i "$scratch/next.deb"
expect "installed version" "$next_version" "$(dpkg-query -W -f '${Version}' lettermosaic)"
installed "a placed score"

dpkg_do -r lettermosaic
[ ! -e $game ] || fail "dpkg -r left the game"
expect "the tables after remove" "664 root:games $tables/mosai.esc
664 root:games $tables/mosai.hsc" "$(modes $tables/mosai.esc $tables/mosai.hsc)"
expect "the easy table after remove" "a placed score" "$(cat $tables/mosai.esc)"

dpkg_do --purge lettermosaic
[ ! -e $tables ] || fail "dpkg --purge left $tables:" "$(ls -la $tables)"
expect "overrides after purge" "" "$(override)"

# An administrator's own override (here: no shared tables at all) stays
# through an upgrade and a purge.
dpkg-statoverride --add root root 0755 $game
dpkg_do -i "$deb"
dpkg_do -i "$scratch/next.deb"
expect "the game under the administrator's override" "755 root:root $game" "$(modes $game)"
expect "overrides" "root root 755 $game" "$(override)"
dpkg_do --purge lettermosaic
expect "overrides after purge" "root root 755 $game" "$(override)"
echo "package install, upgrade, remove and purge: ok"
