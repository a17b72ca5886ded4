#!/bin/sh
# The printout through a real print system: a private CUPS scheduler on a
# socket in a temporary directory, with a capture backend of our own in a
# private ServerBin (a file: device on a raw queue prints nothing), as the
# default queue. First the printout must arrive byte for byte, as UTF-8; then
# a backend that reports an empty paper tray and fails: the game goes on, the
# job waits in the queue with that reason. The scheduler is stopped at the end,
# also when the test fails.
#
# Usage: cups_print_test.sh PRINT_THROUGH_SPOOLER EXPECTED_CP437_PRINTOUT
set -eu

driver=$1
expected=$2
PATH=$PATH:/usr/sbin:/sbin

for tool in cupsd lpadmin lpstat lp iconv timeout; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "cups_print: $tool is missing (scripts/check-prereqs.sh test installs CUPS)" >&2; exit 1; }
done

# A short path: the scheduler's socket lives in it.
dir=$(mktemp -d /tmp/lmcups.XXXXXX)
cupsd_pid=""
cleanup() {
  if [ -n "$cupsd_pid" ]; then
    kill -TERM "$cupsd_pid" 2>/dev/null || :
    wait "$cupsd_pid" 2>/dev/null || :
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' HUP INT TERM

fail() {
  echo "cups_print: $*" >&2
  if [ -f "$dir/log/error_log" ]; then tail -n 20 "$dir/log/error_log" >&2; fi
  exit 1
}

# wait_for SECONDS COMMAND...: COMMAND every tenth of a second until it
# succeeds; fails when SECONDS have passed.
wait_for() {
  tries=$(($1 * 10))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

mkdir "$dir/bin" "$dir/bin/backend" "$dir/bin/daemon" "$dir/root" "$dir/spool" "$dir/cache" \
  "$dir/state" "$dir/tmp" "$dir/log"
ln -s /usr/lib/cups/daemon/cups-exec "$dir/bin/daemon/cups-exec"

# The backend appends each job to the file its device URI names. Only root may
# run it (mode 0700), so the scheduler runs it as root and it can write here.
cat >"$dir/bin/backend/capture" <<BACKEND
#!/bin/sh
if [ \$# -eq 0 ]; then echo 'direct capture "Unknown" "Capture to a file"'; exit 0; fi
if [ "\$DEVICE_URI" = capture:jammed ]; then
  echo 'STATE: +media-empty-error' >&2
  echo 'ERROR: The paper tray is empty' >&2
  exit 1
fi
if [ \$# -ge 6 ]; then cat "\$6"; else cat; fi >>"\${DEVICE_URI#capture:}"
BACKEND
chmod 0700 "$dir/bin/backend/capture"

cat >"$dir/cupsd.conf" <<CONF
Listen $dir/socket
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/root
ServerBin $dir/bin
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
ServerKeychain $dir/ssl
CreateSelfSignedCerts no
CONF

# timeout ends the scheduler even if this script is killed outright.
timeout 55 cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
cupsd_pid=$!

export CUPS_SERVER="$dir/socket" HOME="$dir"
unset LPDEST PRINTER
scheduler_up() { lpstat -r 2>/dev/null | grep -q 'is running'; }
wait_for 10 scheduler_up || fail "the scheduler did not start: $(cat "$dir/log/cupsd.out")"

# 1. The printout arrives as it was sent, converted to UTF-8.
lpadmin -p capture -v "capture:$dir/printed" -E
lpadmin -d capture
"$driver" || fail "the printout failed"
queue_empty() { [ -z "$(lpstat -o capture)" ]; }
wait_for 10 queue_empty || fail "the job did not leave the queue"
iconv -f CP437 -t UTF-8 "$expected" >"$dir/expected"
cmp "$dir/expected" "$dir/printed" || fail "what arrived is not the printout"
echo "cups_print: the printout arrived as one job of $(wc -c <"$dir/printed") bytes"

# 2. Out of paper at the printer: lp has handed the job over, so the game goes
# on, and the print system holds the job and says why.
lpadmin -p jammed -v capture:jammed -E
lpadmin -d jammed
"$driver" || fail "the game did not go on when the printer ran out of paper"
job_held() { grep -q 'Job held' "$dir/log/error_log"; }
wait_for 10 job_held || fail "the job was not held"
lpstat -o jammed | grep -q '^jammed-' || fail "the job is not in the queue"
lpstat -l -p jammed | grep -q 'Alerts:.*media-empty-error' || fail "the queue does not say the paper is out"
echo "cups_print: the job is held: $(lpstat -l -o jammed | tr '\n\t' '  ')"
