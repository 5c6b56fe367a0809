#!/usr/bin/env bash
# Sets up, builds and runs every test: the native suite through ctest, then the browser build played
# in headless Chromium. HUESHAPE_SKIP_WEB=1 leaves out the browser part for a quick local run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
if [ "${HUESHAPE_SKIP_WEB:-0}" != "1" ]; then
  scripts/web-test.sh
fi
