#!/bin/sh
# Builds the libraries the web version links, for WebAssembly with Debian's
# emscripten: SDL2, SDL2_image (PNG through its built-in stb decoder),
# SDL2_mixer (WAV, OGG through its built-in stb_vorbis), libogg and libvorbis
# (the game streams its music through vorbisfile). Debian ships none of them
# for emscripten, and emscripten's own ports download from the internet, so
# they are built from Debian's own source packages, fetched through apt with
# the archive this machine already uses (signatures checked by apt), into a
# private apt state: the machine's apt setup is left as it was.
#
# The result is cached per machine (once built, later runs return at once):
#   ${GEMLASH_WEB_CACHE:-~/.cache/gemlash-web}/prefix
# Prints the prefix on its last line.
set -eu

RECIPE=1  # bump when the options below change: the cache is rebuilt
CACHE="${GEMLASH_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gemlash-web}"
PREFIX="$CACHE/prefix"
STAMP="$PREFIX/.gemlash-web-deps"
PACKAGES="libsdl2 libsdl2-image libsdl2-mixer libogg libvorbis"
JOBS="${JOBS:-6}"

if [ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "recipe $RECIPE" ]; then
  echo "$PREFIX"
  exit 0
fi

for tool in emcmake emcc cmake dpkg-source apt-get; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "build-web-deps: $tool is missing (scripts/install-deps.sh --web installs it)" >&2
    exit 2
  }
done
# Debian's emscripten runs its tools on Debian's node, which needs this path.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The archive the machine's apt already names, for the deb-src line.
archive_uri() {
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    uri=$(awk '/^URIs:/ { print $2; exit }' "$f")
    case "$uri" in *security*) continue ;; esac
    [ -n "$uri" ] && { echo "$uri"; return; }
  done
  if [ -f /etc/apt/sources.list ]; then
    awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' \
      /etc/apt/sources.list
  fi
}

URI=$(archive_uri)
if [ -z "$URI" ]; then
  echo "build-web-deps: no Debian archive found in /etc/apt/sources*" >&2
  exit 2
fi
SUITE=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

APT="$CACHE/apt"
SRC="$CACHE/src"
BUILD="$CACHE/build"
# A run that stopped half-way goes on from the last library it finished.
if [ ! -f "$SRC/.unpacked" ]; then
  rm -rf "$SRC" "$BUILD" "$PREFIX"
  mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$SRC"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $URI $SUITE main" \
    >"$APT/sources.list"
  set -- -o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=$APT/none" \
    -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT/cache" -o "APT::Sandbox::User=root"
  echo "build-web-deps: fetching the sources of $PACKAGES from $URI" >&2
  apt-get "$@" -qq update
  # shellcheck disable=SC2086
  (cd "$SRC" && apt-get "$@" -qq source --download-only $PACKAGES)
  for dsc in "$SRC"/*.dsc; do
    (cd "$SRC" && dpkg-source --no-check -x "$dsc" >/dev/null)
  done
  touch "$SRC/.unpacked"
fi
mkdir -p "$BUILD" "$PREFIX"

# cmake_lib NAME SOURCE-GLOB OPTIONS...: one static library into the prefix.
cmake_lib() {
  name=$1
  shift
  [ -f "$PREFIX/.built-$name-$RECIPE" ] && return
  dir=$(find "$SRC" -maxdepth 1 -type d -name "$1" | head -n 1)
  shift
  [ -n "$dir" ] || { echo "build-web-deps: no source for $name" >&2; exit 2; }
  echo "build-web-deps: building $name" >&2
  emcmake cmake -S "$dir" -B "$BUILD/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >"$BUILD/$name.log" 2>&1 ||
    { tail -n 30 "$BUILD/$name.log" >&2; exit 1; }
  cmake --build "$BUILD/$name" -j "$JOBS" >>"$BUILD/$name.log" 2>&1 &&
    cmake --install "$BUILD/$name" >>"$BUILD/$name.log" 2>&1 ||
    { tail -n 30 "$BUILD/$name.log" >&2; exit 1; }
  touch "$PREFIX/.built-$name-$RECIPE"
}

cmake_lib SDL2 'libsdl2-[0-9]*' -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib SDL2_image 'libsdl2-image-[0-9]*' -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_PNG=ON
cmake_lib SDL2_mixer 'libsdl2-mixer-[0-9]*' -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_VORBIS=STB
# CMake cannot read type sizes out of WebAssembly objects: the sizes of wasm32.
cmake_lib ogg 'libogg-[0-9]*' -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF \
  -DHAVE_INT16_SIZE=TRUE -DINT16_SIZE=2 -DHAVE_UINT16_SIZE=TRUE -DUINT16_SIZE=2 \
  -DHAVE_U_INT16_SIZE=TRUE -DU_INT16_SIZE=2 -DHAVE_INT32_SIZE=TRUE -DINT32_SIZE=4 \
  -DHAVE_UINT32_SIZE=TRUE -DUINT32_SIZE=4 -DHAVE_U_INT32_SIZE=TRUE -DU_INT32_SIZE=4 \
  -DHAVE_INT64_SIZE=TRUE -DINT64_SIZE=8 -DHAVE_SHORT_SIZE=TRUE -DSHORT_SIZE=2 \
  -DHAVE_INT_SIZE=TRUE -DINT_SIZE=4 -DHAVE_LONG_SIZE=TRUE -DLONG_SIZE=4 \
  -DHAVE_LONG_LONG_SIZE=TRUE -DLONG_LONG_SIZE=8
cmake_lib vorbis 'libvorbis-[0-9]*'

rm -rf "$SRC" "$BUILD"
echo "recipe $RECIPE" >"$STAMP"
echo "$PREFIX"
