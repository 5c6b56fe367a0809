#!/usr/bin/env bash
# Sets up, builds and runs every test: the native suite through ctest, the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the browser build played in headless Chromium.
# For a quick local run, HUESHAPE_SKIP_SANITIZE=1 leaves out the sanitizer build and HUESHAPE_SKIP_WEB=1
# the browser part.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The same tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
if [ "${HUESHAPE_SKIP_SANITIZE:-0}" != "1" ]; then
  scripts/sanitize-test.sh
fi
if [ "${HUESHAPE_SKIP_WEB:-0}" != "1" ]; then
  scripts/web-test.sh
fi
