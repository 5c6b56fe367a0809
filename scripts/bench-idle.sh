#!/usr/bin/env bash
# Idle cost in a window: CPU of the main menu left alone and of a paused level (and, not idle, of an
# Arcade level in play, whose clock and node change every frame), each beside a bare SDL
# window that only waits for events (build/bench/bare_window), interleaved in one run under Xvfb, for
# the software renderer and SDL's default (GL) one. Then the cost of the Level frame at 60 fps at
# 540x960 and 1080x1920: an Arcade level in play and the same drawn whole every frame
# (HUESHAPE_FULL_REDRAW=1), beside a bare window clearing and presenting 60 times a second; the CPU
# share is also given as milliseconds a frame (100 % would be a frame rate below 60).
# Usage: scripts/bench-idle.sh [SECONDS [GAME...]]   (GAME defaults to build/hueshape; give two builds
# to compare them in the same run)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-10}
shift || true
GAMES=("$@")
[ ${#GAMES[@]} -gt 0 ] || GAMES=(build/hueshape)
FLOOR=build/bench/bare_window
RESOURCES=build/resources
RENDERERS=${RENDERERS:-"software opengl"}
WARMUP=${WARMUP:-3}
for b in "${GAMES[@]}" "$FLOOR"; do [ -x "$b" ] || { echo "missing $b: build first (scripts/build.sh)" >&2; exit 1; }; done
command -v Xvfb >/dev/null || { echo "Xvfb missing: apt-get install xvfb" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool missing (pauses the level): apt-get install xdotool" >&2; exit 1; }

work=$(mktemp -d)
# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x2000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(cat "$work/display")"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
sleep 1
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Runs a command, lets it settle (and runs $3, a setup step given the pid), then prints its CPU % over
# SECONDS_EACH seconds.
measure() {  # $1 label, $2 renderer, $3 setup function, then the command
  local label=$1 renderer=$2 setup=$3
  shift 3
  SDL_RENDER_DRIVER=$renderer "$@" >"$work/out.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  sleep "$WARMUP"
  "$setup" "$pid"
  local t0 c0 t1 c1
  t0=$(date +%s%N); c0=$(cpu_ticks "$pid")
  sleep "$SECONDS_EACH"
  t1=$(date +%s%N); c1=$(cpu_ticks "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v l="$label" -v r="$renderer" -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v hz="$ticks" \
    'BEGIN { printf "%-34s %-9s %6.1f %% CPU\n", l, r, 100 * c / hz / (t / 1e9) }'
}

nothing() { :; }
# The level's back key opens its pause screen.
press_pause() {
  local win
  win=$(xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -1)
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  xdotool key --window "$win" Escape
  sleep 1
}

for renderer in $RENDERERS; do
  for game in "${GAMES[@]}"; do
    data="$work/data"
    rm -rf "$data"; mkdir -p "$data"
    # A returning player: the first launch (which shows the tutorial) is over.
    printf 'frames 5\nquit\n' | "$game" --headless --script - --resources "$RESOURCES" --data-dir "$data" >/dev/null 2>&1
    measure "bare SDL window (floor)" "$renderer" nothing "$FLOOR" 540 960
    measure "main menu, $game" "$renderer" nothing "$game" --window 540x960 --resources "$RESOURCES" --data-dir "$data"
    measure "paused level, $game" "$renderer" press_pause "$game" --window 540x960 --resources "$RESOURCES" \
      --data-dir "$data" --play arcade
    measure "Arcade level in play, $game" "$renderer" nothing "$game" --window 540x960 --resources "$RESOURCES" \
      --data-dir "$data" --play arcade
  done
done

# Milliseconds of CPU a frame at 60 fps, from the last measure's line.
per_frame() { awk '{ for (i = 1; i <= NF; ++i) if ($i == "%") printf "%s   = %5.2f ms a frame at 60 fps\n", $0, $(i - 1) * 1000 / 60 / 100 }'; }

for renderer in $RENDERERS; do
  for size in 540x960 1080x1920; do
    for game in "${GAMES[@]}"; do
      measure "60 fps floor $size" "$renderer" nothing "$FLOOR" "${size%x*}" "${size#*x}" $((WARMUP + SECONDS_EACH + 2)) every | per_frame
      measure "Arcade in play $size" "$renderer" nothing "$game" --window "$size" --resources "$RESOURCES" \
        --data-dir "$data" --play arcade | per_frame
      HUESHAPE_FULL_REDRAW=1 measure "Arcade drawn whole $size" "$renderer" nothing "$game" --window "$size" \
        --resources "$RESOURCES" --data-dir "$data" --play arcade | per_frame
    done
  done
done
