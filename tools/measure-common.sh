# Sourced by the measurement scripts (tools/measure-*.sh): a temporary folder that goes at the end
# together with every process the script listed in `pids`, a clock in milliseconds, and a fresh home
# per run so that a run neither sees nor touches the user's settings nor meets a running instance.

tmp="$(mktemp -d)"
pids=()
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT

now_ms() { date +%s%3N; }

# Makes $tmp/NAME (a fresh name when none is given) with a home and a private runtime folder; prints it.
fresh_home() {
  local dir="$tmp/${1:-run$RANDOM$RANDOM}"
  mkdir -p "$dir/home" "$dir/run"
  chmod 700 "$dir/run"
  echo "$dir"
}

# A display number from $1 (default 77) upward that no X server holds: neither its socket nor its lock
# file exists.
free_display() {
  local n="${1:-77}"
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo "$n"
}

# Starts a virtual display of its own (Xvfb, 1920 x 1080) that ends with the script and sets
# `display` (":N") and `display_pid`. Another script may take the same free number at the same
# moment: the display is ours when its lock file names our server, and the one that loses tries the
# next number.
start_display() {
  local n p
  n="$(free_display "${1:-77}")"
  for _ in 1 2 3 4 5 6 7 8; do
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    p=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$p" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$p" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ] &&
       [ "$(tr -d ' \n' < "/tmp/.X$n-lock" 2>/dev/null)" = "$p" ]; then
      pids+=("$p")
      display=":$n"
      display_pid="$p"
      return 0
    fi
    kill "$p" 2>/dev/null || true
    n="$(free_display "$((n + 1))")"
  done
  echo "no virtual display could be started (is Xvfb installed?)" >&2
  return 1
}
