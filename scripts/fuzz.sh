#!/usr/bin/env bash
# Builds the fuzzers (clang 14, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) and runs
# each of them for SECONDS (default 60), all at once, one process each. Reports per fuzzer the inputs
# run and what it found; exits 1 when any fuzzer found a crash, hang, leak or broken promise.
#   scripts/fuzz.sh [SECONDS] [FUZZER...]     e.g. scripts/fuzz.sh 300   or   scripts/fuzz.sh 30 script
# The seeds in tests/fuzz/corpus/<fuzzer>/ are read, never written: what a run adds goes to
# build-fuzz/fuzz-work/<fuzzer>/, and findings to build-fuzz/fuzz-work/<fuzzer>/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
SECONDS_EACH=${1:-60}
shift || true
ALL=(level_line level_file player_file catalogue settings richtext script command_line player_upgrade picture_size sound_length menus)
# Inputs longer than libFuzzer's default for the readers that look further into a file: an SVG's
# first 64 KB, an Ogg's last page, and the menus' catalogue and level file of up to a megabyte.
declare -A MAX_LEN=([picture_size]=70000 [sound_length]=70000 [menus]=1048576)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL[@]}")
BUILD="$ROOT/build-fuzz"
WORK="$BUILD/fuzz-work"

# Fuzzing only: clang and its sanitizer and libFuzzer runtimes, which the game's own build never needs.
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${FUZZ_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "fuzz: installing ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$BUILD" -G Ninja -DHUESHAPE_FUZZ=ON -DHUESHAPE_TESTS=OFF \
  -DHUESHAPE_BENCHMARKS=OFF >/dev/null
ninja -C "$BUILD" hueshape-fuzzers

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

echo "fuzz: ${TARGETS[*]} for ${SECONDS_EACH}s each"
pids=()
for t in "${TARGETS[@]}"; do
  [ -x "$BUILD/fuzz/fuzz_$t" ] || { echo "fuzz: no fuzzer named $t (have: ${ALL[*]})"; exit 2; }
  mkdir -p "$WORK/$t/corpus" "$WORK/$t/findings"
  # -timeout: one input taking this long is a hang; -rss_limit_mb: a runaway allocation is a finding.
  extra=()
  [ -n "${MAX_LEN[$t]:-}" ] && extra+=(-max_len="${MAX_LEN[$t]}")
  ( cd "$WORK/$t" && exec "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      "${extra[@]}" -print_final_stats=1 -artifact_prefix="$WORK/$t/findings/" "$WORK/$t/corpus" \
      "$ROOT/tests/fuzz/corpus/$t" >"$WORK/$t/log.txt" 2>&1 ) &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

status=0
printf '%-12s %14s %10s %8s  %s\n' fuzzer executions exec/s corpus findings
for t in "${TARGETS[@]}"; do
  log="$WORK/$t/log.txt"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  corpus=$(find "$WORK/$t/corpus" -type f | wc -l)
  findings=$(find "$WORK/$t/findings" -type f | wc -l)
  note="none"
  if [ "$findings" -gt 0 ] || grep -qE "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|broken promise" "$log"; then
    note="$(find "$WORK/$t/findings" -type f -printf '%f ' ) (see $log)"
    status=1
  fi
  printf '%-12s %14s %10s %8s  %s\n' "$t" "${execs:-?}" "${rate:-?}" "$corpus" "$note"
done
exit $status
