#!/usr/bin/env bash
# How much CPU time the program spends while it sits idle: user + system time from /proc/<pid>/stat
# over a stretch of idle time, and its resident memory at the end, in three runs:
#   box held   the simulated box plugged in and identified, nothing happening
#   no box     the simulated box unplugged again (through its control FIFO)
#   hid        the real HID transport, with no box on this machine
#
#   tools/measure-idle-cpu.sh [program] [seconds]
#
# program   defaults to build/ravossa; any program that builds its box backend the way the real one
#           does (RAVOSSA_BOX, RAVOSSA_SIM_CONTROL, RAVOSSA_SIM_LOG) will do
# seconds   the idle stretch measured, default 60
#
# Each run gets a fresh HOME and runtime folder, so it neither sees nor touches the user's settings
# and does not meet a running instance. The program runs on the offscreen platform, and its service
# address points at a closed port, so a dev service running meanwhile does not change the figure.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$here/build/ravossa}"
seconds="${2:-60}"
settle=3   # after the box has come in (the simulator plugs itself in 2 s after start)

[ -x "$program" ] || { echo "measure-idle-cpu: no program at $program (run ./dev build)" >&2; exit 2; }
# shellcheck source=tools/measure-common.sh
source "$here/tools/measure-common.sh"

ticks_per_second="$(getconf CLK_TCK)"

# utime + stime in clock ticks. The command name in field 2 may hold spaces, so cut after its ")".
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
# The same more finely: nanoseconds on the CPU per thread, as "tid ns" lines. Threads come and go
# (Qt's helpers), so a thread that vanished between the glob and the read is skipped.
thread_ns() {
  local t
  for t in /proc/"$1"/task/*; do
    [ -r "$t/schedstat" ] && read -r ns _ < "$t/schedstat" 2>/dev/null && echo "${t##*/} $ns"
  done
  return 0
}
# What the threads spent between two samples; a thread that ended meanwhile is not counted (the
# utime+stime figure still holds it).
spent_ns() { awk 'NR == FNR { before[$1] = $2; next } { s += $2 - ($1 in before ? before[$1] : 0) } END { printf "%.0f", s }' "$1" "$2"; }

run() {
  local label="$1" box="$2" unplug="$3"
  local dir
  dir="$(fresh_home "$label")"
  env HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_RUNTIME_DIR="$dir/run" \
    QT_QPA_PLATFORM=offscreen RAVOSSA_BOX="$box" RAVOSSA_SERVICE_URL=http://127.0.0.1:1/ \
    RAVOSSA_SIM_CONTROL="$dir/control" RAVOSSA_SIM_LOG="$dir/sim.log" \
    "$program" >"$dir/out.txt" 2>&1 &
  pid=$!; pids+=($pid)
  sleep $((2 + settle))
  if [ "$unplug" = yes ]; then
    timeout 5 sh -c "echo unplug > '$dir/control'"
    sleep 1
  fi
  if [ "$box" = simulator ]; then
    local state="held"
    grep -q " sent FSN" "$dir/sim.log" 2>/dev/null || state="never identified"
    grep -q " unplugged " "$dir/sim.log" 2>/dev/null && state="unplugged"
    echo "  ($label: the box is $state)"
  fi
  kill -0 "$pid" 2>/dev/null || { echo "measure-idle-cpu: the program ended early:" >&2; cat "$dir/out.txt" >&2; exit 1; }

  local t0 t1 ns
  t0="$(cpu_ticks "$pid")"
  thread_ns "$pid" > "$dir/ns0"
  sleep "$seconds"
  t1="$(cpu_ticks "$pid")"
  thread_ns "$pid" > "$dir/ns1"
  ns="$(spent_ns "$dir/ns0" "$dir/ns1")"
  local rss
  rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v l="$label" -v d="$((t1 - t0))" -v hz="$ticks_per_second" -v s="$seconds" -v ns="$ns" -v rss="$rss" \
    'BEGIN { ms = d * 1000 / hz; printf "%-9s %6.0f ms CPU (utime+stime) in %d s; %8.2f ms on the CPU (schedstat); %.4f %% of one core; resident %.1f MB at the end\n", l, ms, s, ns / 1e6, ns / 1e6 / (s * 10), rss / 1024 }'
}

echo "idle CPU of $program over $seconds s:"
run "box held" simulator no
run "no box" simulator yes
run "hid" hid no
