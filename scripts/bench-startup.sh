#!/usr/bin/env bash
# Start-up time and memory.
#  - In a window (under a private Xvfb unless DISPLAY is set): exec -> first menu frame presented at
#    540x960 (the process's own "First frame presented" line), beside a bare SDL window with the software renderer presenting one frame (the floor),
#    runs interleaved; with peak memory (maximum resident set) of each. Both renderers of the game:
#    the one it chooses itself, and each forced by SDL_RENDER_DRIVER.
#  - Headless (one frame, then quit), with a fresh data folder each run (first launch) and with the
#    folder kept (a returning player).
# Usage: scripts/bench-startup.sh [RUNS] [OTHER_BINARY...]   (other binaries are timed beside build/hueshape)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-20}
shift || true
BIN=build/hueshape
BARE=build/bench/bare_window
[ -x "$BIN" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }

# Runs a command once; prints "milliseconds-to-first-frame peak-KiB". The time runs from exec to the
# "First frame presented" line (the teardown after it is not counted); the memory is the whole run's.
timed() {
  python3 - "$@" <<'PY'
import os, resource, subprocess, sys, time
t0 = time.monotonic()
p = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
ms = -1
for line in p.stderr:
    if ms < 0 and "First frame presented" in line:
        ms = int((time.monotonic() - t0) * 1000)
p.wait()
print(ms, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}

windowed() {
  [ -x "$BARE" ] || { echo "bare window missing: cmake --build build --target bare_window" >&2; return; }
  local xvfb=""
  if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:$((90 + RANDOM % 100))
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
  fi
  local out; out=$(mktemp -d)
  local labels=("bare SDL software window (floor)")
  local cmds=("$BARE 540 960 once")
  local data; data=$(mktemp -d)
  for bin in "$BIN" "$@"; do
    labels+=("$bin, renderer of its choice") ; cmds+=("env $bin --window 540x960 --data-dir $data --quit-after-first-frame")
    labels+=("$bin, SDL_RENDER_DRIVER=software") ; cmds+=("env SDL_RENDER_DRIVER=software $bin --window 540x960 --data-dir $data --quit-after-first-frame")
    labels+=("$bin, SDL_RENDER_DRIVER=opengl") ; cmds+=("env SDL_RENDER_DRIVER=opengl $bin --window 540x960 --data-dir $data --quit-after-first-frame")
  done
  # A first launch of each to fill caches of the disk, and of the game's data folder.
  for c in "${cmds[@]}"; do $c >/dev/null 2>&1 || true; done
  for _ in $(seq "$RUNS"); do
    for i in "${!cmds[@]}"; do
      # shellcheck disable=SC2086
      timed ${cmds[$i]} >>"$out/$i"
    done
  done
  local floor; floor=$(cut -d' ' -f1 "$out/0" | median)
  echo "exec -> first frame presented, 540x960 window, median of $RUNS interleaved runs:"
  for i in "${!cmds[@]}"; do
    local ms kib; ms=$(cut -d' ' -f1 "$out/$i" | median); kib=$(cut -d' ' -f2 "$out/$i" | sort -n | tail -1)
    printf '  %-60s %5d ms  %5.2fx floor  peak %5.1f MiB\n' "${labels[$i]}" "$ms" "$(echo "$ms / $floor" | bc -l)" "$(echo "$kib / 1024" | bc -l)"
  done
  rm -rf "$out" "$data"
  [ -z "$xvfb" ] || kill "$xvfb"
}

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
  echo "headless, $1: mean $((total / RUNS)) ms, best $best ms over $RUNS runs"
  rm -rf "$data"
}
windowed "$@"
measure "first launch (empty data folder)" 0
measure "returning player (player file present)" 1
