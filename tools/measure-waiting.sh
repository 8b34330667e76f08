#!/usr/bin/env bash
# What a user sees while the program waits for a service that never answers, run by hand (not a test):
#   1. how long the ball takes to widen once the pointer comes onto it while a request waits;
#   2. how long the program takes to end after SIGTERM while a request waits, and whether the box
#      still got its session-end command.
#
#   tools/measure-waiting.sh [program] [runs]
#
# Each run starts the program on a virtual display of its own (Xvfb), with the simulated box, a fresh
# HOME and runtime folder, and the dev service told to hang (build/tools/ravossa-devservice --hang). The
# box's connection report is then the request that waits: it goes out once the box has identified
# itself, about two seconds after the start. Needs Xvfb and xdotool.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$here/build/ravossa}"
runs="${2:-3}"
service="$here/build/tools/ravossa-devservice"
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "measure-waiting: $tool is missing" >&2; exit 2; }
done
[ -x "$program" ] && [ -x "$service" ] || { echo "measure-waiting: build first (./dev build)" >&2; exit 2; }

# shellcheck source=tools/measure-common.sh
source "$here/tools/measure-common.sh"

# A free display number and port.
display=":$((90 + RANDOM % 100))"
while [ -e "/tmp/.X11-unix/X${display#:}" ]; do display=":$((90 + RANDOM % 100))"; done
port=$((20000 + RANDOM % 20000))

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
export DISPLAY="$display"

"$service" "$port" --hang >"$tmp/service.log" 2>&1 &
pids+=($!)
sleep 0.3

# The colour of one screen pixel, read straight from the X server (a few milliseconds a read).
cat >"$tmp/pixel.py" <<'PY'
import ctypes, sys, time
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
dpy = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(dpy)
x, y, timeout = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3])
def pixel():
    img = x11.XGetImage(dpy, root, x, y, 1, 1, 0xFFFFFFFF, 2)
    return x11.XGetPixel(img, 0, 0)   # a one-pixel image a read; the helper lives a few seconds
start = pixel()
print("ready", flush=True)
sys.stdin.readline()   # the pointer is on its way
t0 = time.monotonic()
while time.monotonic() - t0 < timeout:
    if pixel() != start:
        print("%.1f" % ((time.monotonic() - t0) * 1000), flush=True)
        sys.exit(0)
    time.sleep(0.002)
print("never", flush=True)
PY

echo "waiting for a service that never answers ($runs runs, $program):"
for run in $(seq "$runs"); do
  dir="$tmp/run$run"
  mkdir -p "$dir/home" "$dir/run"
  chmod 700 "$dir/run"
  before_lines=$(wc -l <"$tmp/service.log")
  env HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_RUNTIME_DIR="$dir/run" \
    RAVOSSA_BOX=simulator RAVOSSA_SIM_LOG="$dir/sim.log" \
    RAVOSSA_SERVICE_URL="http://127.0.0.1:$port/screen_qorvex/public/index.php/index/" \
    "$program" >"$dir/out.txt" 2>&1 &
  pid=$!
  pids+=($pid)

  # The ball, once shown, and the request, once it hangs.
  win=""
  for _ in $(seq 200); do
    win="$(xdotool search --onlyvisible --name '^Ravossa$' 2>/dev/null | head -1 || true)"
    [ -n "$win" ] && break
    sleep 0.05
  done
  [ -n "$win" ] || { echo "measure-waiting: the ball never showed" >&2; exit 1; }
  held=""
  for _ in $(seq 200); do
    held="$(tail -n +"$((before_lines + 1))" "$tmp/service.log" | grep -m1 'held' || true)"
    [ -n "$held" ] && break
    sleep 0.05
  done
  [ -n "$held" ] || { echo "measure-waiting: no request reached the service" >&2; exit 1; }
  sleep 0.3   # the request is on its way; the wait has begun

  # Hover: the pointer comes onto the ball; the strip then covers ground left of it.
  eval "$(xdotool getwindowgeometry --shell "$win")"
  ballx=$((X + 492 + 46)); bally=$((Y + 40))
  stripx=$((X + 492 - 172 + 30)); stripy=$((Y + 40))
  xdotool mousemove $((X - 50)) $((Y - 50))
  sleep 0.3
  coproc WATCH { python3 "$tmp/pixel.py" "$stripx" "$stripy" 3; }
  read -r _ <&"${WATCH[0]}"
  echo go >&"${WATCH[1]}"
  xdotool mousemove "$ballx" "$bally"
  read -r widened <&"${WATCH[0]}"
  wait "$WATCH_PID" 2>/dev/null || true

  # SIGTERM while the request still waits.
  still_waiting=yes
  kill -0 "$pid" 2>/dev/null || still_waiting=no
  t0=$(now_ms)
  kill -TERM "$pid"
  while kill -0 "$pid" 2>/dev/null; do sleep 0.005; done
  ended=$(( $(now_ms) - t0 ))
  wait "$pid" 2>/dev/null || true
  skc=no
  grep -q "received.*SKC=0" "$dir/sim.log" 2>/dev/null && skc=yes
  echo "  run $run: widened ${widened} ms after the pointer came; ended ${ended} ms after SIGTERM (request still waiting: $still_waiting, box told SKC=0: $skc)"
done
