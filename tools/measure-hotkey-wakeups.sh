#!/usr/bin/env bash
# Whether the double-Ctrl key source (XInput2 raw key presses and releases) wakes the program only on key events:
# the voluntary context switches of an idle X11 Qt program (build/tools/ravossa-hotkeyprobe) over a
# stretch of idle time, without the source and with it, each once untouched and once while Ctrl is
# tapped TAPS times (Qt's own connection hears the modifier changes too, hence both).
#
#   tools/measure-hotkey-wakeups.sh DISPLAY_NUMBER [seconds] [taps]
#
# It starts its own Xvfb on DISPLAY_NUMBER (which must be free) and ends it afterwards; xdotool
# (Debian package xdotool) taps the keys.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
probe="$here/build/tools/ravossa-hotkeyprobe"
number="${1:?usage: measure-hotkey-wakeups.sh DISPLAY_NUMBER [seconds] [taps]}"
seconds="${2:-60}"
taps="${3:-10}"
settle=2
[ -x "$probe" ] || { echo "measure-hotkey-wakeups: no $probe (run ./dev build)" >&2; exit 2; }
[ -e "/tmp/.X11-unix/X$number" ] && { echo "measure-hotkey-wakeups: display :$number is taken" >&2; exit 2; }

# shellcheck source=tools/measure-common.sh
source "$here/tools/measure-common.sh"
Xvfb ":$number" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.1; done
export DISPLAY=":$number"

# Voluntary context switches of all the process's threads: each is a sleep the thread woke from.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'; }
main_switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }

run() {
  local mode="$1" tapping="$2"
  "$probe" "$mode" $((seconds + settle + 5)) >"$tmp/out" 2>&1 &
  pid=$!; pids+=($pid)
  for _ in $(seq 100); do grep -q ready "$tmp/out" 2>/dev/null && break; sleep 0.05; done
  sleep "$settle"
  local all0 main0 all1 main1
  all0="$(switches "$pid")"; main0="$(main_switches "$pid")"
  if [ "$tapping" -gt 0 ]; then
    local gap
    gap="$(awk -v s="$seconds" -v t="$tapping" 'BEGIN { printf "%.3f", s / t }')"
    for _ in $(seq "$tapping"); do sleep "$gap"; xdotool key ctrl; done
  else
    sleep "$seconds"
  fi
  all1="$(switches "$pid")"; main1="$(main_switches "$pid")"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  printf '%-26s %5d wake-ups in %d s (main thread %d)\n' "$mode source, $tapping Ctrl taps" \
    $((all1 - all0)) "$seconds" $((main1 - main0))
}

echo "voluntary context switches of an idle X11 Qt program on :$number:"
run without 0
run with 0
run without "$taps"
run with "$taps"
