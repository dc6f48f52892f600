#!/bin/sh
# Installs what is missing, builds, and runs the whole test suite, the web
# version in a real browser included (GEMLASH_WEB=0 leaves the web version
# out: nothing of it is installed, built or tested).
set -eu
cd "$(dirname "$0")/.."
if [ "${GEMLASH_WEB:-1}" = 1 ]; then
  ./scripts/install-deps.sh --web
else
  ./scripts/install-deps.sh
fi
./scripts/build.sh
if [ "${GEMLASH_WEB:-1}" = 1 ]; then ./scripts/build-web.sh; fi
# No sound device or display is needed: SDL falls back to its dummy drivers.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
