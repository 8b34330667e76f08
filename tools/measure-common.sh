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
