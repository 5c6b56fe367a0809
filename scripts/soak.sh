#!/usr/bin/env bash
# Soak: one mode played by the autoplay bot for 30 minutes of game time, headless.
#   arcade  game after game (each played to a score, then lost through the time-up, the second chance
#           and the game-over menu);
#   casual  level after level from the first pack, through the menus to each next pack, then round
#           the packs again;
#   zen     puzzle after puzzle, for a player who first cleared every Casual pack the same way.
# Prints the wall time, the peak resident memory and the bot's readings of the game's memory (it logs
# "Soak: T s, RSS K kB, heap H kB" once a minute of game time): at the start, after the first minute,
# half way and at the end. Fails when the game does not end cleanly, when its log shows an error or a
# sanitizer report, or when memory at the end is more than 5 % above memory after the first minute.
# Memory is the resident size. The run draws its first frame, as a window would, before the bot
# starts: headless runs draw only when asked, and the text shaping code would otherwise page in at the
# first menu, which is start-up, not growth. For a program built with AddressSanitizer, whose
# quarantine of freed blocks and shadow memory swell the resident size by design, memory is the
# sanitizer's own count of the heap bytes the game holds.
#
# Usage: scripts/soak.sh [--mode arcade|casual|zen] [--minutes N] [--seed N] [--binary PATH] [--keep-log FILE]
set -euo pipefail
cd "$(dirname "$0")/.."

MODE=arcade
MINUTES=30
SEED=1
BIN=build/hueshape
KEEP=""
while [ $# -gt 0 ]; do
  case "$1" in
    --mode) MODE=$2; shift 2 ;;
    --minutes) MINUTES=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    --binary) BIN=$2; shift 2 ;;
    --keep-log) KEEP=$2; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done
case "$MODE" in
  arcade) PLAY=arcade ;;
  casual) PLAY=casual:dlp01:0 ;;
  zen) PLAY=zen ;;
  *) echo "soak: --mode is arcade, casual or zen" >&2; exit 2 ;;
esac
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
SANITIZED=0
# Read ldd's whole answer first: with pipefail, grep -q quitting at the first match can fail ldd on a
# closed pipe and the pipeline with it.
LIBRARIES=$(ldd "$BIN" 2>/dev/null || true)
if [[ "$LIBRARIES" == *libasan* ]]; then SANITIZED=1; fi
# Errors the game or the runtime may print: sanitizer reports, uncaught exceptions, crashes, and the
# game's own lines for what it could not do.
ERRORS='AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|terminate called|Segmentation|Aborted|could not|failed|[Ee]rror'

if [ "$MODE" = zen ]; then
  # Zen opens after 10 cleared Casual levels and replays cleared ones: the bot first clears every pack
  # (about 11 minutes of its play), in the same data folder, so Zen draws from all sizes.
  "$BIN" --headless --play casual:dlp01:0 --autoplay 720 --seed "$SEED" --data-dir "$WORK/data" \
    >/dev/null 2>"$WORK/warmup.log" || { echo "soak: the Casual warm-up failed:" >&2; tail -5 "$WORK/warmup.log" >&2; exit 1; }
fi

echo "soak: ${MINUTES} min of game time of $MODE through the bot (seed $SEED)$([ $SANITIZED = 1 ] && echo ', sanitized build')"
START=$(date +%s%N)
set +e
printf 'frames 1\nscreenshot %s\nautoplay %s\n' "$WORK/first-frame.png" "$RUN_SECONDS" >"$WORK/script.txt"
/usr/bin/time -v -o "$TIMES" "$BIN" --headless --play "$PLAY" --script "$WORK/script.txt" --seed "$SEED" \
  --data-dir "$WORK/data" >"$WORK/out.txt" 2>"$LOG"
STATUS=$?
set -e
END=$(date +%s%N)
[ -n "$KEEP" ] && cp "$LOG" "$KEEP"

# "Soak: 60 s, RSS 21234 kB, heap 6012 kB": field 2 is the time, 5 the resident size, 8 the heap.
FIELD=5
[ $SANITIZED = 1 ] && FIELD=8
reading_at() { awk -v t="$1" -v f="$2" '/^Soak: /{ if ($2 + 0 >= t) { print $f; exit } }' "$LOG"; }
last_reading() { grep '^Soak: ' "$LOG" | tail -n 1 | awk -v f="$1" '{print $f}'; }
WALL_MS=$(( (END - START) / 1000000 ))
PEAK_KB=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$TIMES")
HALF=$((SECONDS_OF_PLAY / 120 * 60))
LAST_T=$(last_reading 2)
PUZZLES=$(grep -c "^Loading level: " "$LOG" || true)
BIG=$(grep -c "^Loading level: .*8x8\|^Loading level: blp_09" "$LOG" || true)

echo "wall time:        $((WALL_MS / 1000)).$(printf '%03d' $((WALL_MS % 1000))) s for ${SECONDS_OF_PLAY} s of game time"
echo "peak memory:      ${PEAK_KB:-?} kB (maximum resident set size)"
echo "                  resident kB   heap kB"
READINGS=(0 60)
[ "$HALF" -gt 60 ] && READINGS+=("$HALF")  # a two-minute run is half way after its first minute
for at in "${READINGS[@]}"; do
  case $at in 0) label="at the start:" ;; 60) label="after 1 minute:" ;; *) label="half way:" ;; esac
  printf '%-17s %12s %9s\n' "$label" "$(reading_at "$at" 5)" "$(reading_at "$at" 8)"
done
printf '%-17s %12s %9s  (at %s s)\n' "at the end:" "$(last_reading 5)" "$(last_reading 8)" "${LAST_T:-?}"
echo "puzzles loaded:   ${PUZZLES} (of the largest size: ${BIG})"

FAIL=0
if [ "$STATUS" -ne 0 ]; then
  echo "soak: FAILED: the game exited with status $STATUS" >&2
  FAIL=1
fi
if grep -qE "$ERRORS" "$LOG"; then
  echo "soak: FAILED: the log reports an error:" >&2
  grep -E "$ERRORS" "$LOG" | head -5 >&2
  FAIL=1
fi
FIRST_KB=$(reading_at 60 $FIELD)
LAST_KB=$(last_reading $FIELD)
if [ -z "$FIRST_KB" ] || [ -z "$LAST_KB" ] || [ "$FIRST_KB" -le 0 ]; then
  echo "soak: FAILED: no memory readings in the log (is --autoplay installing the bot?)" >&2
  FAIL=1
else
  echo "growth:           $(( (LAST_KB - FIRST_KB) * 1000 / FIRST_KB )) per mille since the first minute" \
       "($([ $SANITIZED = 1 ] && echo heap || echo resident))"
  if [ "$LAST_KB" -gt $((FIRST_KB + FIRST_KB / 20)) ]; then
    echo "soak: FAILED: memory grew from $FIRST_KB kB after the first minute to $LAST_KB kB at the end (more than 5 %)" >&2
    FAIL=1
  fi
fi
exit $FAIL
