#!/usr/bin/env bash
# Start-up time: from launch to the first presented frame, headless (one frame, then quit), with a
# fresh data folder each run (first launch) and with the folder kept (a returning player).
# Usage: scripts/bench-startup.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-20}
BIN=build/hueshape
[ -x "$BIN" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
measure() {  # $1 = label, $2 = keep data folder (1) or not (0)
  local data; data=$(mktemp -d)
  local total=0 best=999999
  for _ in $(seq "$RUNS"); do
    [ "$2" = 1 ] || { rm -rf "$data"; mkdir -p "$data"; }
    local t0 t1 ms
    t0=$(date +%s%N)
    printf 'frames 1\nscreenshot /dev/null\n' | "$BIN" --headless --script - --data-dir "$data" >/dev/null 2>&1 || true
    t1=$(date +%s%N)
    ms=$(( (t1 - t0) / 1000000 ))
    total=$((total + ms)); [ "$ms" -lt "$best" ] && best=$ms
  done
  echo "$1: mean $((total / RUNS)) ms, best $best ms over $RUNS runs"
  rm -rf "$data"
}
measure "first launch (empty data folder)" 0
measure "returning player (player file present)" 1
