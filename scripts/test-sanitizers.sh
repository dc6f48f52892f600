#!/bin/sh
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (float-to-int overflow included, which -fsanitize=undefined leaves out) into
# ./build-sanitize (or $SANITIZE_BUILD_DIR) and runs it. Any report fails the
# run: UBSan stops at its first finding, ASan at its first error or leak.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR="${SANITIZE_BUILD_DIR:-build-sanitize}"
JOBS="$(nproc 2>/dev/null || echo 2)"
# -O1 and line tables only: the sanitizers' own advice, and half the compile
# time of -O2 -g (13 instead of 28 CPU minutes).
FLAGS="-O1 -g1 -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Everything but the tests that make an OpenGL context under a real X server:
# Mesa's driver leaks a few allocations of its own and is unloaded before the
# leak check runs, so its leaks cannot be told apart by any suppression.
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" -E '^XServer\.'
ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" -R '^XServer\.'
