#!/usr/bin/env bash
# How much resident memory the main window costs. One run of the memory probe (the program's own
# windows, composed as the program composes them) reports VmRSS at three points:
#   ball only     the ball and the hidden window idle after their start, no main window
#   main hidden   the main window made and left hidden, as the start-up does
#   opened once   after the main window was opened on a page, shown for 2 s and closed
# and, beside it, the program itself idle after its start (main window made and hidden), as a check
# that the probe's figure is the program's.
#
#   tools/measure-idle-memory.sh [build folder] [idle seconds per phase]
#
# build folder  defaults to build/ (it needs ravossa and tools/ravossa-memoryprobe)
# seconds       idle time before each figure, default 6 (the simulated box plugs in 2 s after start)
#
# Each run gets a fresh HOME and runtime folder and the offscreen platform; the service address points
# at a closed port, so nothing is sent anywhere.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
seconds="${2:-6}"
probe="$build/tools/ravossa-memoryprobe"
program="$build/ravossa"
for f in "$probe" "$program"; do
  [ -x "$f" ] || { echo "measure-idle-memory: no $f (run ./dev build)" >&2; exit 2; }
done

# shellcheck source=tools/measure-common.sh
source "$here/tools/measure-common.sh"

environment() {
  local dir
  dir="$(fresh_home "$1")"
  echo HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_RUNTIME_DIR="$dir/run" \
    QT_QPA_PLATFORM=offscreen RAVOSSA_BOX=simulator RAVOSSA_SERVICE_URL=http://127.0.0.1:1/
}

echo "resident memory (VmRSS), idle $seconds s before each figure:"
# shellcheck disable=SC2046
env $(environment probe) "$probe" "$seconds" 2>"$tmp/probe.err" || { cat "$tmp/probe.err" >&2; exit 1; }

# shellcheck disable=SC2046
env $(environment program) "$program" >"$tmp/program.out" 2>&1 &
pid=$!; pids+=($pid)
sleep "$((seconds + 2))"
kill -0 "$pid" 2>/dev/null || { echo "measure-idle-memory: the program ended early:" >&2; cat "$tmp/program.out" >&2; exit 1; }
awk '/^VmRSS:/ { printf "program       %7.1f MB  (main hidden, the program itself)\n", $2 / 1024 }' "/proc/$pid/status"
kill "$pid"
wait "$pid" 2>/dev/null || true
