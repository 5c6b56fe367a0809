#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium (tests/web). Installs what it needs:
# emscripten, chromium, dpkg-dev and the site's tools (fontTools, rsvg-convert, brotli) through apt,
# the test's node packages through npm. The native game (build/hueshape), when built, is brought up
# to date for the screenshot comparison. The test files run one at a time: one of them times loads.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(emscripten chromium dpkg-dev nodejs npm nlohmann-json3-dev fonts-dejavu-core cmake ninja-build python3
          python3-fonttools librsvg2-bin brotli)
missing=()
for p in "${PACKAGES[@]}"; do
  # A node from elsewhere (with its own npm) does as well as Debian's.
  case $p in nodejs|npm) command -v "${p/nodejs/node}" > /dev/null && continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "web-test: installing ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm ci only when the lock file changed since the last install.
if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.installed-lock.json; then
  (cd tests/web && npm ci --no-audit --no-fund && cp package-lock.json node_modules/.installed-lock.json)
fi

scripts/web-build.sh
if [ -f build/build.ninja ]; then cmake --build build --target hueshape; fi
cd tests/web
exec node --test --test-concurrency=1 --test-reporter=spec
