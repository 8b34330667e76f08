#!/usr/bin/env bash
# How long the program takes to end, run by hand (not a test):
#   tools/measure-quit.sh [runs] [cases]   (default 3 runs of each case; cases: any of box login pages
#                                           exit menu flood, default all)
#
# Each run has a fresh HOME and runtime folder, the simulated box and the offscreen platform.
#   SIGTERM with a message box up, while the login waits for a held request, with every window open:
#     build/tools/ravossa-quitprobe sets the moment up and says "ready"; the time is from the SIGTERM
#     to the end of the process.
#   "直接退出": the probe clicks it; the time is from the click to the end of the process, once with a
#     service that answers the closing report and once with one that never does.
#   a flood of box reports: build/ravossa with the simulator's control FIFO (RAVOSSA_SIM_CONTROL) fed
#     1,000 status changes a second for FLOOD_SECONDS (default 10); the time is from the SIGTERM to the
#     end, and "after" counts the reports the simulator handed over after the SIGTERM.
#   "直接退出" clicked through the ball's menu as a user does, on a virtual display (Xvfb, xdotool; left
#     out without them): build/ravossa against build/tools/ravossa-devservice, from the click to the end.
# Each line also says the exit code and whether the box received its session-end command (SKC=0).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-3}"
cases="${2:-box login pages exit menu flood}"
flood_seconds="${FLOOD_SECONDS:-10}"
probe="$here/build/tools/ravossa-quitprobe"
program="$here/build/ravossa"
for f in "$probe" "$program"; do
  [ -x "$f" ] || { echo "measure-quit: build first (./dev build)" >&2; exit 2; }
done
command -v python3 >/dev/null || { echo "measure-quit: python3 is missing" >&2; exit 2; }

# shellcheck source=tools/measure-common.sh
source "$here/tools/measure-common.sh"

environment() {   # the environment of a run in folder $1
  echo HOME="$1/home" XDG_CONFIG_HOME="$1/home/.config" XDG_RUNTIME_DIR="$1/run" QT_QPA_PLATFORM=offscreen \
    RAVOSSA_BOX=simulator RAVOSSA_SIM_LOG="$1/sim.log"
}

skc() { grep -q "received SKC=0" "$1/sim.log" 2>/dev/null && echo yes || echo no; }

# Waits until file $1 holds a line starting with $2; prints that line.
await_line() {
  local line=""
  for _ in $(seq 600); do
    line="$(grep -m1 "^$2" "$1" 2>/dev/null || true)"
    [ -n "$line" ] && { echo "$line"; return 0; }
    sleep 0.05
  done
  echo "measure-quit: no \"$2\" from the probe" >&2
  return 1
}

sigterm_case() {   # probe scene
  local dir pid t0 rc
  dir="$(fresh_home)"
  env $(environment "$dir") "$probe" "$1" >"$dir/out.txt" 2>"$dir/err.txt" &
  pid=$!; pids+=($pid)
  await_line "$dir/out.txt" ready >/dev/null
  t0=$(now_ms)
  kill -TERM "$pid"
  rc=0; wait "$pid" || rc=$?
  echo "  $1: ended $(( $(now_ms) - t0 )) ms after SIGTERM, exit code $rc, box told SKC=0: $(skc "$dir")"
}

exit_case() {   # probe scene: exit, or exit-hang (the closing report is never answered)
  local dir pid clicked rc
  dir="$(fresh_home)"
  env $(environment "$dir") "$probe" "$1" >"$dir/out.txt" 2>"$dir/err.txt" &
  pid=$!; pids+=($pid)
  clicked="$(await_line "$dir/out.txt" clicked | cut -d' ' -f2)"
  rc=0; wait "$pid" || rc=$?
  echo "  直接退出 ($1): ended $(( $(now_ms) - clicked )) ms after the click, exit code $rc, box told SKC=0: $(skc "$dir")"
}

flood_case() {
  local dir pid feeder t0 rc ended after
  dir="$(fresh_home)"
  mkfifo "$dir/control"
  env $(environment "$dir") RAVOSSA_SIM_CONTROL="$dir/control" RAVOSSA_SERVICE_URL="http://127.0.0.1:9/screen_qorvex/public/index.php/index/" \
    "$program" >"$dir/out.txt" 2>&1 &
  pid=$!; pids+=($pid)
  await_line "$dir/sim.log" "" >/dev/null
  for _ in $(seq 100); do grep -q "sent FSN" "$dir/sim.log" 2>/dev/null && break; sleep 0.05; done
  # 1,000 status changes a second: the box's key (universal mode) and off again, in turn.
  python3 - "$dir/control" "$flood_seconds" <<'PY' &
import os, sys, time
fifo, seconds = sys.argv[1], float(sys.argv[2])
try:
    with open(fifo, "w", buffering=1) as f:
        start = time.monotonic()
        n = 0
        while time.monotonic() - start < seconds:
            f.write("key\n" if n % 2 == 0 else "offmode 0A\n")
            n += 1
            ahead = n / 1000.0 - (time.monotonic() - start)
            if ahead > 0:
                time.sleep(ahead)
        # The feeder goes on while the program ends; a FIFO without a reader ends it.
        while True:
            f.write("key\n")
            time.sleep(0.001)
except BrokenPipeError:
    os._exit(0)
PY
  feeder=$!; pids+=($feeder)
  sleep "$flood_seconds"
  local before
  before=$(grep -c " sent " "$dir/sim.log" || true)
  t0=$(now_ms)
  kill -TERM "$pid"
  rc=0; wait "$pid" || rc=$?
  ended=$(( $(now_ms) - t0 ))
  after=$(( $(grep -c " sent " "$dir/sim.log" || true) - before ))
  kill "$feeder" 2>/dev/null || true
  wait "$feeder" 2>/dev/null || true
  echo "  flood of ${flood_seconds} s: ended ${ended} ms after SIGTERM, exit code $rc, reports handed over after it: $after, box told SKC=0: $(skc "$dir")"
}

ui_exit_case() {
  local dir pid rc win menu bx by mx my t0 before after w display port service xvfb
  dir="$(fresh_home)"
  display=":$((90 + RANDOM % 100))"
  while [ -e "/tmp/.X11-unix/X${display#:}" ]; do display=":$((90 + RANDOM % 100))"; done
  port=$((20000 + RANDOM % 20000))
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!; pids+=($xvfb)
  "$here/build/tools/ravossa-devservice" "$port" >/dev/null 2>&1 &
  service=$!; pids+=($service)
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
  env $(environment "$dir") QT_QPA_PLATFORM=xcb DISPLAY="$display" \
    RAVOSSA_SERVICE_URL="http://127.0.0.1:$port/screen_qorvex/public/index.php/index/" "$program" >"$dir/out.txt" 2>&1 &
  pid=$!; pids+=($pid)
  export DISPLAY="$display"
  win=""
  for _ in $(seq 200); do
    win="$(xdotool search --onlyvisible --name '^Ravossa$' 2>/dev/null | head -1 || true)"
    [ -n "$win" ] && break
    sleep 0.05
  done
  sleep 3   # the box is in and identified
  eval "$(xdotool getwindowgeometry --shell "$win")"; bx=$X; by=$Y
  before="$(xdotool search --onlyvisible --name '' 2>/dev/null | sort || true)"
  # A right click on the ball opens its menu; "退出    v" shows the exit panel; "直接退出" ends.
  xdotool mousemove $((bx + 538)) $((by + 40)); sleep 0.3; xdotool click 3; sleep 0.6
  after="$(xdotool search --onlyvisible --name '' 2>/dev/null | sort || true)"
  menu=""
  for w in $(comm -13 <(echo "$before") <(echo "$after")); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" -ge 200 ]; then menu=$w; mx=$X; my=$Y; fi
  done
  [ -n "$menu" ] || { echo "  直接退出 through the menu: the menu did not open"; return; }
  xdotool mousemove $((mx + 60)) $((my + 346)); sleep 0.2; xdotool click 1; sleep 0.5
  xdotool mousemove $((mx + 68)) $((my + 298)); sleep 0.2
  t0=$(now_ms)
  xdotool click 1
  rc=0; wait "$pid" || rc=$?
  echo "  直接退出 through the menu: ended $(( $(now_ms) - t0 )) ms after the click, exit code $rc, box told SKC=0: $(skc "$dir")"
  kill "$service" "$xvfb" 2>/dev/null || true
  wait "$service" "$xvfb" 2>/dev/null || true
  unset DISPLAY
}

echo "the end of the program ($runs runs of each case):"
wanted() { [[ " $cases " == *" $1 "* ]]; }
if wanted box; then for _ in $(seq "$runs"); do sigterm_case box; done; fi
if wanted login; then for _ in $(seq "$runs"); do sigterm_case login; done; fi
if wanted pages; then for _ in $(seq "$runs"); do sigterm_case pages; done; fi
if wanted exit; then
  for _ in $(seq "$runs"); do exit_case exit; done
  for _ in $(seq "$runs"); do exit_case exit-hang; done
fi
if wanted menu && command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  for _ in $(seq "$runs"); do ui_exit_case; done
fi
if wanted flood; then for _ in $(seq "$runs"); do flood_case; done; fi
