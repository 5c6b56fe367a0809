#!/usr/bin/env bash
# Sets up, builds and runs every test: the native suite through ctest, the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the browser build played in headless Chromium.
# For a quick local run, HUESHAPE_SKIP_SANITIZE=1 leaves out the sanitizer build and HUESHAPE_SKIP_WEB=1
# the browser part. Ends with how long each part took.
set -euo pipefail
cd "$(dirname "$0")/.."
TIMES=()
part() {  # part NAME COMMAND...: runs it and notes its wall time
  local name=$1 start
  shift
  start=$(date +%s)
  "$@"
  TIMES+=("$name $(( $(date +%s) - start )) s")
}
part setup scripts/setup.sh
part build scripts/build.sh
part tests ctest --test-dir build --output-on-failure -j "$(nproc)"
if [ "${HUESHAPE_SKIP_SANITIZE:-0}" != "1" ]; then
  part sanitizers scripts/sanitize-test.sh
fi
if [ "${HUESHAPE_SKIP_WEB:-0}" != "1" ]; then
  part browser scripts/web-test.sh
fi
echo "test: all passed; $(IFS=,; echo "${TIMES[*]}" | sed 's/,/, /g') ($(nproc) cores)"
