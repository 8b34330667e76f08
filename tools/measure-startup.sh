#!/usr/bin/env bash
# How long the program takes to show the ball, beside a bare Qt window, run by hand (not a test):
# build/tools/ravossa-startwatch times each start until the window is viewable on the X display. Four
# kinds of start take turns, one start of each per round, so that a busy moment of the machine falls on
# all of them alike:
#   bare, bus        build/tools/ravossa-barewindow with a session bus
#   program, bus     build/ravossa (simulated box, a service address on a closed port) with a session bus
#   bare, no bus     the same two without any session bus
#   program, no bus
# Each start gets a fresh HOME and runtime folder (startwatch makes them) and, with a bus, a fresh session
# bus of its own (dbus-run-session). Before each timed start startwatch makes one untimed first start in
# the same home, which writes the first settings, so the timed one is a start as a user sees it at every
# log-in. Prints the median of each kind (wall time to the map and the CPU time used by then) and the
# ratio program / bare with and without a bus.
#
#   tools/measure-startup.sh [build folder] [rounds]
#
# build folder  defaults to build/ (it needs ravossa, tools/ravossa-startwatch, tools/ravossa-barewindow)
# rounds        starts of each kind, default 15
#
# It starts its own virtual display (Xvfb) and ends it afterwards. Needs Xvfb and dbus-run-session.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
rounds="${2:-15}"
watch="$build/tools/ravossa-startwatch"
bare="$build/tools/ravossa-barewindow"
program="$build/ravossa"
for f in "$watch" "$bare" "$program"; do
  [ -x "$f" ] || { echo "measure-startup: no $f (run ./dev build)" >&2; exit 2; }
done
for tool in Xvfb dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "measure-startup: $tool is missing" >&2; exit 2; }
done

# shellcheck source=tools/measure-common.sh
source "$here/tools/measure-common.sh"
start_display
export DISPLAY="$display"
# Nothing of the caller's session reaches the starts: no bus but the one a start is given.
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb RAVOSSA_BOX=simulator RAVOSSA_SERVICE_URL=http://127.0.0.1:1/

# One timed start: "WALL CPU" in milliseconds.
one_start() {
  local bus="$1" what="$2" out
  local cmd=("$watch" 1 Ravossa)
  if [ "$what" = bare ]; then cmd+=("$bare" Ravossa); else cmd+=("$program"); fi
  if [ "$bus" = bus ]; then
    # The bus daemon's complaint that it may not raise its file limit is no news here.
    out="$(dbus-run-session -- "${cmd[@]}" 2> >(grep -v 'Failed to set fd limit' >&2))"
  else
    out="$("${cmd[@]}")"
  fi
  echo "$out" | awk '/^run 1:/ { gsub(/[()]/, ""); print $3, $6 }'
}

kinds=("bus bare" "bus program" "nobus bare" "nobus program")
for ((r = 1; r <= rounds; r++)); do
  for k in "${kinds[@]}"; do
    # shellcheck disable=SC2086
    one_start $k >> "$tmp/${k// /-}"
  done
done

median() { sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'; }

echo "start to a viewable window on $display, median of $rounds starts each (wall ms, CPU ms by then):"
for k in "${kinds[@]}"; do
  f="$tmp/${k// /-}"
  printf "  %-15s %7.1f ms  (CPU %6.1f ms)\n" "${k/nobus/no bus}" "$(median "$f" 1)" "$(median "$f" 2)"
done
for b in bus nobus; do
  awk -v label="${b/nobus/no bus}" -v p="$(median "$tmp/$b-program" 1)" -v q="$(median "$tmp/$b-bare" 1)" \
    'BEGIN { printf "  program / bare, %-7s %.2f\n", label ":", p / q }'
done
