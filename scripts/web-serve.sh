#!/usr/bin/env bash
# Serves the browser build (scripts/web-build.sh) on this machine only: http://127.0.0.1:PORT/, each file
# compressed as the browser accepts (brotli or gzip, sent from the build's precompressed copies).
# Usage: scripts/web-serve.sh [PORT]     (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
PORT=${1:-8080}
if [ ! -f build-web/site/index.html ]; then
  echo "web-serve: no build-web/site/index.html: run scripts/web-build.sh first" >&2
  exit 1
fi
exec python3 tools/web/serve.py build-web/site "$PORT"
