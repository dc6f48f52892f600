#!/bin/sh
# Builds the web version of Gemlash into build-web/site (index.html,
# gemlash.js, gemlash.wasm, gemlash.data): the same sources compiled to
# WebAssembly with Debian's emscripten. Needs the packages of
# `scripts/install-deps.sh --web`. The libraries it links are built once per
# machine by scripts/build-web-deps.sh; the assets come from the native build
# (./build, or $BUILD_DIR), which is configured and brought up to date first.
set -eu
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
WEB_BUILD_DIR="${WEB_BUILD_DIR:-build-web}"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

PREFIX=$(./scripts/build-web-deps.sh | tail -n 1)

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target assets

emcmake cmake -S . -B "$WEB_BUILD_DIR" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
  -DGEMLASH_ASSETS_DIR="$(pwd)/$BUILD_DIR/assets" >/dev/null
cmake --build "$WEB_BUILD_DIR" -j "$JOBS"
echo "The web version is in $WEB_BUILD_DIR/site: scripts/serve-web.sh serves it."
