#!/usr/bin/env bash
# Builds the game and its tests with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# and runs the unit tests, the end-to-end scenarios, the kill-safe saving test and the short soaks
# under them. Any sanitizer report fails the test it happens in: the programs stop on the first error
# (undefined behaviour included) and leaks are reported at exit. Extra arguments go to ctest, e.g.
#   scripts/sanitize-test.sh -R soak
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-asan
WERROR=OFF
if [ "${CI:-}" = "true" ]; then WERROR=ON; fi

START=$(date +%s)
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHUESHAPE_SANITIZE=ON \
  -DHUESHAPE_BENCHMARKS=OFF -DHUESHAPE_WERROR="$WERROR" > "$BUILD.log" 2>&1 || { cat "$BUILD.log"; exit 1; }
cmake --build "$BUILD" -j "$(nproc)"
BUILT=$(date +%s)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" "$@"
END=$(date +%s)
echo "sanitize-test: build $((BUILT - START)) s, tests $((END - BUILT)) s"
