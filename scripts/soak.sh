#!/usr/bin/env bash
# Soak: Arcade played by the autoplay bot for 30 minutes of game time, headless. Prints the wall time,
# the peak resident memory, and the resident memory as the game itself reads it (the bot logs
# "Soak: T s, RSS K kB" once a minute of game time): at the start, after the first minute, half way and
# at the end. Fails when the run does not end cleanly, or when memory at the end has grown more than
# 5 % over the half-way reading.
#
# Why half way and not the first minute: the allocator's high-water mark climbs for the first few
# minutes, until the run has been through a game's end, a restart and two of the largest grids at
# once; a healthy run is flat after that (within a few tenths of a per cent), and a leak shows as a
# slope over the second half. The first-minute comparison is printed as well.
#
# Usage: scripts/soak.sh [--minutes N] [--seed N] [--binary PATH] [--keep-log FILE]
set -euo pipefail
cd "$(dirname "$0")/.."

MINUTES=30
SEED=1
BIN=build/hueshape
KEEP=""
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) MINUTES=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    --binary) BIN=$2; shift 2 ;;
    --keep-log) KEEP=$2; shift 2 ;;
    -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ "$MINUTES" =~ ^[0-9]+$ ]] && [ "$MINUTES" -ge 2 ] || { echo "soak: --minutes wants a whole number of at least 2" >&2; exit 2; }
[ -x "$BIN" ] || { echo "soak: no program at $BIN (build first: scripts/build.sh)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "soak: /usr/bin/time is needed for the peak memory (apt-get install time)" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
LOG=$WORK/run.log
TIMES=$WORK/time.txt
SECONDS_OF_PLAY=$((MINUTES * 60))
# One second more, so the reading at the last whole minute is taken.
RUN_SECONDS=$((SECONDS_OF_PLAY + 1))

echo "soak: ${MINUTES} min of game time of Arcade through the bot (seed $SEED)"
START=$(date +%s%N)
set +e
/usr/bin/time -v -o "$TIMES" "$BIN" --headless --play arcade --autoplay "$RUN_SECONDS" --seed "$SEED" \
  --data-dir "$WORK/data" >"$WORK/out.txt" 2>"$LOG"
STATUS=$?
set -e
END=$(date +%s%N)
[ -n "$KEEP" ] && cp "$LOG" "$KEEP"

WALL_MS=$(( (END - START) / 1000000 ))
PEAK_KB=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$TIMES")
# "Soak: 60 s, RSS 51234 kB"
FIRST_KB=$(awk '/^Soak: /{ if ($2 + 0 >= 60) { print $5; exit } }' "$LOG")
LAST_LINE=$(grep '^Soak: ' "$LOG" | tail -n 1 || true)
LAST_T=$(echo "$LAST_LINE" | awk '{print $2}')
LAST_KB=$(echo "$LAST_LINE" | awk '{print $5}')
START_KB=$(awk '/^Soak: /{ print $5; exit }' "$LOG")
HALF=$((SECONDS_OF_PLAY / 120 * 60))
HALF_KB=$(awk -v t="$HALF" '/^Soak: /{ if ($2 + 0 >= t) { print $5; exit } }' "$LOG")
GAMES=$(grep -c "^Loading level: 8x8" "$LOG" || true)
PUZZLES=$(grep -c "^Loading level: " "$LOG" || true)

echo "wall time:        $((WALL_MS / 1000)).$(printf '%03d' $((WALL_MS % 1000))) s for ${SECONDS_OF_PLAY} s of game time"
echo "peak memory:      ${PEAK_KB:-?} kB (maximum resident set size)"
echo "memory at start:  ${START_KB:-?} kB"
echo "after 1 minute:   ${FIRST_KB:-?} kB"
echo "half way:         ${HALF_KB:-?} kB (at ${HALF} s)"
echo "at the end:       ${LAST_KB:-?} kB (at ${LAST_T:-?} s)"
echo "puzzles loaded:   ${PUZZLES}, of them 8x8: ${GAMES}"

FAIL=0
if [ "$STATUS" -ne 0 ]; then
  echo "soak: FAILED: the game exited with status $STATUS" >&2
  FAIL=1
fi
if grep -qiE 'AddressSanitizer|UndefinedBehaviorSanitizer|runtime error:|terminate called|Segmentation' "$LOG"; then
  echo "soak: FAILED: the log reports an error:" >&2
  grep -iE 'AddressSanitizer|UndefinedBehaviorSanitizer|runtime error:|terminate called|Segmentation' "$LOG" | head -5 >&2
  FAIL=1
fi
per_mille() { echo $(( ($2 - $1) * 1000 / $1 )); }
if [ -z "$FIRST_KB" ] || [ -z "$HALF_KB" ] || [ -z "$LAST_KB" ]; then
  echo "soak: FAILED: no memory readings in the log (is --autoplay installing the bot?)" >&2
  FAIL=1
else
  echo "growth:           $(per_mille "$FIRST_KB" "$LAST_KB") per mille since the first minute," \
       "$(per_mille "$HALF_KB" "$LAST_KB") since half way"
  if [ "$LAST_KB" -gt $((HALF_KB + HALF_KB / 20)) ]; then
    echo "soak: FAILED: memory grew from $HALF_KB kB half way to $LAST_KB kB at the end (more than 5 %)" >&2
    FAIL=1
  fi
fi
exit $FAIL
