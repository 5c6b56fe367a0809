#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/: index.html, the program, its resources and their
# loader under content-hashed names, the service worker, the manifest and icons, and compressed copies
# (scripts/web-serve.sh serves them). Needs the emscripten, python3-fonttools, librsvg2-bin and brotli
# packages (scripts/web-test.sh installs them); the libraries come from scripts/web-deps.sh, the sounds
# from a native build of the synthesizer, with the effects as Ogg Vorbis. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
OUT="$ROOT/build-web"
JOBS=$(nproc)
# emcc -O2 minifies with acorn, which Debian keeps where the nodesource node does not look.
export NODE_PATH=/usr/share/nodejs

mkdir -p "$OUT"
scripts/web-deps.sh

# Sounds are synthesized by the host: the same bytes as the native build, without the slow toolchain.
cmake -S tools/synth -B "$OUT/synth" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHUESHAPE_SYNTH_OGG_EFFECTS=ON \
  -DHUESHAPE_RESOURCE_DIR="$OUT/sounds" > "$OUT/synth.log" 2>&1 || { cat "$OUT/synth.log"; exit 1; }
cmake --build "$OUT/synth" -j "$JOBS" --target hueshape-sounds >> "$OUT/synth.log" 2>&1 ||
  { cat "$OUT/synth.log"; exit 1; }

WERROR=OFF
if [ "${CI:-}" = "true" ]; then WERROR=ON; fi
# The browser's own exceptions instead of the JavaScript stand-in: smaller and quicker. (The link is
# optimized for size on top of this build type's compilation: cmake/Web.cmake.)
emcmake cmake -S . -B "$OUT/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHUESHAPE_WERROR="$WERROR" \
  -DHUESHAPE_TESTS=OFF -DHUESHAPE_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="-fwasm-exceptions -Wno-deprecated-experimental-coroutine" \
  -DHUESHAPE_WEB_DEPS="$ROOT/build-web-deps/prefix" -DHUESHAPE_WEB_SOUNDS="$OUT/sounds" \
  -DHUESHAPE_WEB_SITE="$OUT/site" "$@" > "$OUT/configure.log" 2>&1 || { cat "$OUT/configure.log"; exit 1; }
cmake --build "$OUT/wasm" -j "$JOBS"
ls -l "$OUT/site"
