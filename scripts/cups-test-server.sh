#!/usr/bin/env bash
# The CUPS set-up that the printing tests print through. Run as root:
#
#   scripts/cups-test-server.sh start <work-dir> <empty-server-dir>
#   scripts/cups-test-server.sh stop  <work-dir> <empty-server-dir>
#   scripts/cups-test-server.sh stop-empty <work-dir> <empty-server-dir>
#
# start: runs cupsd unless one is running already, installs the capture
# backend, adds the raw queues PelmoraCapture (made the system default) and
# PelmoraCapture2, which keep every job under <work-dir>/capture/<queue>, and
# starts a private second cupsd without any queue whose socket is
# <empty-server-dir>/cups.sock.
# stop: removes all of that again and stops only the cupsd processes that
# start began; a default printer that was set before comes back.
# stop-empty: stops the second cupsd alone, so that its socket leads to a
# scheduler that is no longer there.
set -euo pipefail

usage="usage: $0 start|stop|stop-empty <work-dir> <empty-server-dir>"
action=${1:?$usage}
work=${2:?$usage}
empty=${3:?$usage}

# Both directories are removed on stop, so only accept ones that are clearly
# the caller's own.
for dir in "$work" "$empty"; do
  case $dir in
    /*/*) ;;
    *) echo "$0: $dir: need an absolute directory below the root" >&2; exit 2 ;;
  esac
done

here=$(cd "$(dirname "$0")" && pwd)
backend=/usr/lib/cups/backend/pelmora-capture
queues=(PelmoraCapture PelmoraCapture2)
system_socket=/run/cups/cups.sock
state="$work/state"

# Always talk to the system's scheduler here, whatever the caller points at.
unset CUPS_SERVER

scheduler_running() {
  lpstat -r 2>/dev/null | grep -qx 'scheduler is running'
}

wait_for_socket() {
  local socket=$1 pid=$2
  for _ in $(seq 1200); do  # up to a minute: a busy machine starts it slowly
    if [ -S "$socket" ] && CUPS_SERVER=$socket lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "cupsd did not come up on $socket" >&2
  return 1
}

# A process that has ended but is not reaped yet counts as gone. Read from
# /proc, since a bare machine may have no ps.
process_alive() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]]
}

stop_process() {
  local pidfile=$1 pid
  [ -f "$pidfile" ] || return 0
  pid=$(cat "$pidfile")
  if process_alive "$pid"; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1200); do  # up to a minute: a busy machine ends it slowly
      process_alive "$pid" || break
      sleep 0.05
    done
  fi
  rm -f "$pidfile"
}

start_system_scheduler() {
  if scheduler_running; then
    return 0
  fi
  command -v cupsd >/dev/null || { echo "cupsd is not installed (Debian package cups)" >&2; return 1; }
  setsid cupsd -f </dev/null >"$state/cupsd.log" 2>&1 &
  echo $! >"$state/cupsd.pid"
  wait_for_socket "$system_socket" "$(cat "$state/cupsd.pid")"
}

start_empty_scheduler() {
  rm -rf "$empty"
  mkdir -p "$empty"/{conf,spool,cache,state,tmp,log}
  chmod 0755 "$empty" "$empty"/*
  cat >"$empty/conf/cupsd.conf" <<CONF
Listen $empty/cups.sock
Browsing No
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
CONF
  cat >"$empty/conf/cups-files.conf" <<CONF
ServerRoot $empty/conf
RequestRoot $empty/spool
CacheDir $empty/cache
StateDir $empty/state
TempDir $empty/tmp
ErrorLog $empty/log/error_log
AccessLog $empty/log/access_log
PageLog $empty/log/page_log
Printcap $empty/state/printcap
SystemGroup root
CONF
  setsid cupsd -f -c "$empty/conf/cupsd.conf" -s "$empty/conf/cups-files.conf" \
    </dev/null >"$empty/log/cupsd.log" 2>&1 &
  echo $! >"$state/empty-cupsd.pid"
  wait_for_socket "$empty/cups.sock" "$(cat "$state/empty-cupsd.pid")"
}

start() {
  [ "$(id -u)" -eq 0 ] || { echo "the CUPS test server needs root" >&2; return 1; }
  # Whatever an earlier run left behind goes first.
  stop || true
  mkdir -p "$state" "$work/capture"

  start_system_scheduler
  install -m 0700 "$here/cups-capture-backend" "$backend"

  local previous
  previous=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
  case " ${queues[*]} " in *" $previous "*) previous="" ;; esac
  printf '%s' "$previous" >"$state/previous-default"

  for queue in "${queues[@]}"; do
    lpadmin -p "$queue" -v "pelmora-capture:$work/capture/$queue" -E
  done
  lpadmin -d "${queues[0]}"

  start_empty_scheduler
}

stop() {
  stop_process "$state/empty-cupsd.pid"
  rm -rf "$empty"

  if scheduler_running; then
    for queue in "${queues[@]}"; do
      lpadmin -x "$queue" 2>/dev/null || true
    done
    local previous=""
    [ -f "$state/previous-default" ] && previous=$(cat "$state/previous-default")
    [ -n "$previous" ] && lpadmin -d "$previous" 2>/dev/null || true
  fi
  rm -f "$backend"
  stop_process "$state/cupsd.pid"
  rm -rf "$work"
}

case $action in
  start) start ;;
  stop) stop ;;
  stop-empty) stop_process "$state/empty-cupsd.pid" ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
