#!/usr/bin/env bash
# Runs a command beside print queues of its own: a private CUPS scheduler (its own configuration
# and state in a temporary folder, listening only on a unix socket there, nothing shared, no
# browsing) with a queue made from each printer description, the jobs going to /dev/null. The
# command gets CUPS_SERVER (the socket), CUPS_SERVERROOT (the folder),
# VANTIKO_TEST_LETTER_PRINTER (the first queue) and VANTIKO_TEST_SCHEDULER_PID (the scheduler's
# process, which a test may stop and continue) in its environment, and a HOME of its own in the
# folder: the printer instances a test makes with lpoptions are kept there, never in the user's
# own ~/.cups/lpoptions, and the user's own do not reach the tests. What each job held stays in
# $CUPS_SERVERROOT/spool/d<job number, five digits>-001. The scheduler is stopped and
# the folder removed when the command ends; its exit status is the script's. Fails, rather than
# running the command, when the scheduler does not start or a queue cannot be made. Works as
# root and as a normal user.
#
#   with-print-queue.sh QUEUE_NAME PRINTER_DESCRIPTION.ppd command [arguments...]
#   with-print-queue.sh QUEUE_NAME PRINTER_DESCRIPTION.ppd [QUEUE_NAME PRINTER_DESCRIPTION.ppd]... -- command [arguments...]
set -euo pipefail
usage() {
  echo "usage: $0 QUEUE_NAME PRINTER_DESCRIPTION.ppd [QUEUE_NAME PRINTER_DESCRIPTION.ppd]... [--] command [arguments...]" >&2
  exit 2
}
[ $# -ge 3 ] || usage
queues=()
ppds=()
if [[ " $* " == *" -- "* ]]; then
  while [ "$1" != "--" ]; do
    [ $# -ge 3 ] || usage
    queues+=("$1")
    ppds+=("$2")
    shift 2
  done
  shift
  [ $# -ge 1 ] || usage
else
  queues+=("$1")
  ppds+=("$2")
  shift 2
fi
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin lpstat; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
for ppd in "${ppds[@]}"; do
  [ -r "$ppd" ] || { echo "no printer description $ppd" >&2; exit 1; }
done

work="$(mktemp -d)"
# A unix socket's address holds 107 bytes.
[ ${#work} -le 90 ] || { rm -rf "$work"; echo "the temporary folder $work is too deep for a socket (set TMPDIR)" >&2; exit 1; }
cupsd_pid=""
cleanup() {
  # A scheduler a test left stopped ends only once it runs again.
  [ -n "$cupsd_pid" ] && kill -CONT "$cupsd_pid" 2>/dev/null && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "with-print-queue.sh: $*" >&2
  [ -s "$work/log/error_log" ] && cat "$work/log/error_log" >&2
  exit 1
}

mkdir -p "$work/log" "$work/spool/temp" "$work/cache" "$work/state" "$work/ppd" "$work/ssl" "$work/home"
# The scheduler runs its helpers as User; as root that is the packaged "lp" account, which
# must reach the folders. A normal user's scheduler runs everything as that user.
if [ "$(id -u)" -eq 0 ]; then
  account=""
  chmod 755 "$work"
else
  account="User $(id -un)
Group $(id -gn)
SystemGroup $(id -gn)"
fi
# The printcap file too stays in the folder (the default is the system's).
cat >"$work/cups-files.conf" <<EOF
$account
ServerRoot $work
StateDir $work/state
CacheDir $work/cache
RequestRoot $work/spool
TempDir $work/spool/temp
ServerKeychain $work/ssl
CreateSelfSignedCerts no
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
Printcap $work/printcap
FileDevice Yes
FatalErrors config listen log
EOF
cat >"$work/cupsd.conf" <<EOF
Listen $work/cups.sock
PreserveJobFiles Yes
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
LogLevel warn
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

# No filters are installed with the scheduler, and the jobs go nowhere: a PDF job (what Qt hands
# over) passes to every printer as it is, where a printer would get it through cups-filters.
echo "application/pdf application/vnd.cups-postscript 0 -" >"$work/pdf-as-is.convs"

/usr/sbin/cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER="$work/cups.sock"
# What lpstat says, in English whatever the language of the run.
says() {
  local out
  out="$(LC_ALL=C lpstat "${@:2}" 2>/dev/null)" || true
  [[ "$out" == *"$1"* ]]
}
# The scheduler is ready when it answers on its socket.
for _ in $(seq 100); do
  [ -S "$CUPS_SERVER" ] && says "scheduler is running" -r && break
  kill -0 "$cupsd_pid" 2>/dev/null || { cat "$work/log/cupsd.out" >&2; cupsd_pid=""; fail "cupsd did not start"; }
  sleep 0.1
done
says "scheduler is running" -r || fail "cupsd does not answer on $CUPS_SERVER"

# Printer descriptions are deprecated for new queues, but still what a plain office printer has.
for i in "${!queues[@]}"; do
  queue="${queues[$i]}"
  /usr/sbin/lpadmin -p "$queue" -E -v file:///dev/null -P "${ppds[$i]}" 2>"$work/log/lpadmin.out" \
    || { cat "$work/log/lpadmin.out" >&2; fail "the queue $queue could not be made"; }
  says " enabled since" -p "$queue" || fail "the queue $queue is not ready"
done
export VANTIKO_TEST_LETTER_PRINTER="${queues[0]}"
# A client of a scheduler on a unix socket reads a queue's printer description from the server's
# folder rather than asking for it (the address it would ask is localhost:631, not the socket):
# the client's folder is this scheduler's, not the system's.
export CUPS_SERVERROOT="$work"
export VANTIKO_TEST_SCHEDULER_PID="$cupsd_pid"
# lpoptions keeps the instances it makes in $HOME/.cups/lpoptions (root's too), where libcups
# reads them.
export HOME="$work/home"

status=0
"$@" || status=$?
exit $status
