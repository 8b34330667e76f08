#!/usr/bin/env bash
# How much memory the program holds, beside a bare Qt window, and what the main window costs, run by
# hand (not a test). One run prints:
#   side by side  a bare Qt 6 window (build/tools/ravossa-barewindow) and the program (the simulated
#                 box, the main window made and hidden as the start-up does), started together, each
#                 after the same idle time: VmRSS and RssAnon (anonymous memory) from /proc/PID/status,
#                 and the ratio program / bare
#   the probe     build/tools/ravossa-memoryprobe, the program's own windows composed as the program
#                 composes them, with VmRSS at each of its phases (ball only, main hidden, opened once
#                 and whatever phases it has besides); its lines are printed as it prints them
#
#   tools/measure-idle-memory.sh [build folder] [idle seconds per phase] [idle seconds side by side]
#
# build folder  defaults to build/ (it needs ravossa, tools/ravossa-barewindow, tools/ravossa-memoryprobe)
# per phase     the probe's idle time before each figure, default 6 (the simulated box plugs in 2 s
#               after start)
# side by side  idle time before the side-by-side figures, default 15
#
# Every process measured runs on a virtual display of its own (Xvfb), with a session bus of its own
# (dbus-run-session) and a fresh HOME and runtime folder; the service address points at a closed port,
# so nothing is sent anywhere. Needs Xvfb and dbus-run-session.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
seconds="${2:-6}"
side_seconds="${3:-15}"
probe="$build/tools/ravossa-memoryprobe"
bare="$build/tools/ravossa-barewindow"
program="$build/ravossa"
for f in "$probe" "$bare" "$program"; do
  [ -x "$f" ] || { echo "measure-idle-memory: no $f (run ./dev build)" >&2; exit 2; }
done
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "measure-idle-memory: $tool is missing" >&2; exit 2; }
done

# shellcheck source=tools/measure-common.sh
source "$here/tools/measure-common.sh"

# Starts PROGRAM [ARGS...] as NAME on a fresh display, bus and home, in the background; its output
# goes to $tmp/NAME/out.txt (errors to err.txt) and, once it runs, its process id to $tmp/NAME/pid.
# `session_pid` is the bus session's, which ends with the program.
launch() {
  local name="$1" dir
  shift
  dir="$(fresh_home "$name")"
  start_display
  env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_RUNTIME_DIR="$dir/run" \
    RAVOSSA_BOX=simulator RAVOSSA_SERVICE_URL=http://127.0.0.1:1/ \
    dbus-run-session -- sh -c 'echo $$ > "$0"; exec "$@"' "$dir/pid" "$@" >"$dir/out.txt" 2>"$dir/err.txt" &
  session_pid=$!
  pids+=("$session_pid")
}

# The process id of NAME once it runs (the bus daemon takes a moment to start it).
running_pid() {
  local f="$tmp/$1/pid"
  for _ in $(seq 100); do [ -s "$f" ] && break; sleep 0.05; done
  [ -s "$f" ] || { echo "measure-idle-memory: $1 did not start:" >&2; cat "$tmp/$1/err.txt" >&2; exit 1; }
  cat "$f"
}

# "VMRSS_KB RSSANON_KB" of a running process.
memory_kb() {
  kill -0 "$2" 2>/dev/null || { echo "measure-idle-memory: $1 ended early:" >&2; cat "$tmp/$1/err.txt" >&2; exit 1; }
  awk '/^VmRSS:/ { r = $2 } /^RssAnon:/ { a = $2 } END { print r, a }' "/proc/$2/status"
}

launch bare "$bare" Ravossa
launch program "$program"
bare_pid="$(running_pid bare)"; pids+=("$bare_pid")
program_pid="$(running_pid program)"; pids+=("$program_pid")
sleep "$side_seconds"
read -r bare_rss bare_anon < <(memory_kb bare "$bare_pid")
read -r program_rss program_anon < <(memory_kb program "$program_pid")
kill "$bare_pid" "$program_pid"

echo "side by side after $side_seconds s idle, each on a display, a session bus and a home of its own:"
awk -v br="$bare_rss" -v ba="$bare_anon" -v pr="$program_rss" -v pa="$program_anon" 'BEGIN {
  printf "                   VmRSS       RssAnon\n"
  printf "  bare Qt window %7.1f MB  %7.1f MB\n", br / 1024, ba / 1024
  printf "  program        %7.1f MB  %7.1f MB   (main window made and hidden)\n", pr / 1024, pa / 1024
  printf "  program / bare %7.2f x   %7.2f x\n", pr / br, pa / ba
}'

echo "memory probe (VmRSS), idle $seconds s before each figure:"
launch probe "$probe" "$seconds"
probe_session="$session_pid"
probe_pid="$(running_pid probe)"; pids+=("$probe_pid")
rc=0
wait "$probe_session" || rc=$?   # the bus session ends with the probe, with the probe's exit code
[ "$rc" -eq 0 ] || { echo "measure-idle-memory: the probe failed:" >&2; cat "$tmp/probe/err.txt" >&2; exit 1; }
cat "$tmp/probe/out.txt"
