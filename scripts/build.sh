#!/usr/bin/env bash
# Configures and builds into build/ (the game lands at build/hueshape). Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
WERROR=OFF
if [ "${CI:-}" = "true" ]; then WERROR=ON; fi
cmake -S . -B build -G Ninja -DHUESHAPE_WERROR="$WERROR" "$@" > build.log 2>&1 || { cat build.log; exit 1; }
cmake --build build -j "$(nproc)"
