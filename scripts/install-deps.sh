#!/bin/sh
# Installs the Debian packages Gemlash needs to build, run and test,
# skipping the ones already present. Safe to run again.
#   --web   also what the web version needs: emscripten to build it, and
#           Chromium with its driver and Selenium for the browser test
set -eu

# clang and libclang-rt-14-dev (libFuzzer and clang's sanitizers) build the
# fuzz targets of scripts/fuzz.sh. python3 runs the test of the whole-world
# replays' composer (tools/replays/).
PACKAGES="
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libsimpleini-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev xvfb xauth libgl1-mesa-dri
  libvorbis-dev libogg-dev
  clang libclang-rt-14-dev
  python3
"
# dpkg-dev unpacks the Debian sources scripts/build-web-deps.sh builds.
WEB_PACKAGES="emscripten dpkg-dev chromium chromium-driver python3-selenium"
if [ "${1:-}" = "--web" ]; then PACKAGES="$PACKAGES $WEB_PACKAGES"; fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -n "$missing" ]; then
  echo "Installing:$missing"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
