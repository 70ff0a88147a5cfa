#!/usr/bin/env bash
# Plays many headless autoplay runs with the release build and reports every run that got stuck,
# failed, or logged an error the README does not list under "Not there yet". Each run plays on a
# fresh profile in its own temporary data folder.
#
#   tools/sh/sweep_runs.sh seeds 1001 300     # seeds 1 .. 300 of location 1001
#   tools/sh/sweep_runs.sh locations          # seed 1 of every startable story, hard-mode,
#                                             # treasure and obsidian location
#
# Environment: ASHROAD_BIN (default build/release/app/ashroad), JOBS (default 6).
set -euo pipefail
cd "$(dirname "$0")/../.."
BIN=${ASHROAD_BIN:-build/release/app/ashroad}
JOBS=${JOBS:-6}
[[ -x "$BIN" ]] || { echo "no game at $BIN (cmake --preset release && cmake --build --preset release)" >&2; exit 2; }

# Errors every run logs for what the game does not have yet (README, "Not there yet").
KNOWN='Could not load: (contractsdata|adsdata|iapdata)|Nothing answers .*(TryTriggerStartFunnel|InitPvp)|league race'

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

run_one() {  # location seed
  local location=$1 seed=$2 dir out err code line
  dir=$(mktemp -d -p "$WORK")
  out=$dir/out err=$dir/err
  code=0
  ASHROAD_ASSETS=$PWD/assets ASHROAD_DATA_DIR=$dir/data timeout 600 \
    "$BIN" --headless --accept-terms --fight "$location" --autoplay --seed "$seed" >"$out" 2>"$err" || code=$?
  line=$(head -n1 "$out")
  local errors
  errors=$(grep '^\[error\]' "$err" | grep -Ev "$KNOWN" | head -n3 || true)
  if [[ $code -ne 0 || -z "$line" || "$line" == *": stuck"* || -n "$errors" ]]; then
    printf 'FAIL %s seed %s (exit %s): %s\n' "$location" "$seed" "$code" "${line:-no summary}"
    [[ -n "$errors" ]] && printf '     %s\n' "$errors"
  else
    printf 'ok   %s\n' "$line"
  fi
  rm -rf "$dir"
}
export -f run_one
export BIN KNOWN WORK

case "${1:-}" in
  seeds)
    location=${2:?location}; count=${3:?count}
    seq 1 "$count" | sed "s/^/$location /" ;;
  locations)
    { seq 1001 1034; seq 4001 4034; echo 2000; seq 5000 5003; } | sed 's/$/ 1/' ;;
  *) sed -n '2,12p' "$0" >&2; exit 2 ;;
esac > "$WORK/runs"

xargs -P "$JOBS" -L 1 bash -c 'run_one "$0" "$1"' < "$WORK/runs" | tee "$WORK/results"
total=$(wc -l < "$WORK/results")
failed=$(grep -c '^FAIL' "$WORK/results" || true)
echo "$((total - failed)) passed, $failed failed"
[[ $failed -eq 0 ]]
