#!/bin/sh
# Usage: interrupted_build.sh TOOL
#
# A build ended by a signal leaves no temporary file behind: SIGTERM and
# SIGHUP while it waits for the rest of its text (a FIFO), and SIGXFSZ when
# its output passes the file size limit.
set -eu
tool=$1
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail=0
complain() { echo "$*" >&2; fail=1; }
left() { ls -A "$work/out" | tr '\n' ' '; }

mkfifo "$work/fifo"
for signal in TERM HUP; do
  mkdir "$work/out"
  "$tool" build "$work/fifo" -o "$work/out/m.dat" --cpp "$work/out/m.cpp" 2>"$work/err" &
  pid=$!
  exec 3>"$work/fifo"  # the tool has opened its text
  printf 'The first line of a quote\n' >&3
  # Its two temporary files are there once it reads.
  tries=0
  until [ "$(ls -A "$work/out" | wc -l)" = 2 ]; do
    tries=$((tries + 1))
    [ $tries -le 100 ] || { complain "SIG$signal: the temporary files never came"; break; }
    sleep 0.1
  done
  kill -s "$signal" "$pid"
  status=0
  wait "$pid" || status=$?
  pid=
  exec 3>&-
  [ "$status" -gt 128 ] || complain "SIG$signal: status $status, not ended by the signal"
  [ -z "$(left)" ] || complain "SIG$signal: left behind: $(left)"
  rm -rf "$work/out"
done

mkdir "$work/out"
i=0
while [ $i -lt 100 ]; do
  printf 'Well begun is half done.\n-- Aristotle\n\n'
  i=$((i + 1))
done >"$work/q.txt"
status=0
(ulimit -f 8 && exec "$tool" build "$work/q.txt" -o "$work/out/m.dat" 2>/dev/null) || status=$?
[ "$status" -gt 128 ] || complain "SIGXFSZ: status $status, not ended by the signal"
[ -z "$(left)" ] || complain "SIGXFSZ: left behind: $(left)"

[ $fail = 0 ] && echo "no temporary file left by SIGTERM, SIGHUP or SIGXFSZ"
exit $fail
