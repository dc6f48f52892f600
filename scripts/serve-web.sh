#!/bin/sh
# Serves the web version (scripts/build-web.sh) on http://localhost:8000/ —
# or the port given — for a browser on this machine. Only this machine can
# reach it: the server listens on the loopback address.
set -eu
cd "$(dirname "$0")/.."
SITE="${WEB_BUILD_DIR:-build-web}/site"
PORT="${1:-8000}"
if [ ! -f "$SITE/index.html" ]; then
  echo "serve-web: no $SITE/index.html: run scripts/build-web.sh first" >&2
  exit 2
fi
echo "Gemlash at http://localhost:$PORT/ (Ctrl+C stops)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE"
