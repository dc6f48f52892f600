#!/bin/sh
# Builds the fuzz targets of fuzz/ with clang (ASan, UBSan and libFuzzer) into
# ./build-fuzz (or $FUZZ_BUILD_DIR) and runs each one in turn.
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]
#
# SECONDS per target (default 25: the short run of CI); TARGETs among map,
# replay, input_script and ini (default all four). With FUZZ_PARALLEL=1 the
# targets run at the same time, one core each: the long run is
# FUZZ_PARALLEL=1 scripts/fuzz.sh 3600. Each starts from the
# project's own files (rooms and tilesets, replays, their input blocks, the
# save files of fuzz/seeds/ini) and from the corpus earlier runs kept in
# build-fuzz/corpus. A crash, a hang of over 10 s, more than 1 GB of memory or
# a broken promise of a reader (fuzz/fuzz_check.hpp) stops the run with exit
# code 1 and leaves the input in build-fuzz/crashes/; add it to the regression
# table of tests/app/robustness_test.cpp.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
SECONDS_EACH="${1:-25}"
[ $# -gt 0 ] && shift
TARGETS="${*:-map replay input_script ini}"
BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="$(nproc 2>/dev/null || echo 2)"
FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$BUILD_DIR" -DGEMLASH_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" -j "$JOBS" --target $(for t in $TARGETS; do printf 'fuzz_%s ' "$t"; done)

SEEDS="$BUILD_DIR/seeds"
rm -rf "$SEEDS"
mkdir -p "$SEEDS/map" "$SEEDS/replay" "$SEEDS/input_script" "$SEEDS/ini" "$BUILD_DIR/crashes"
cp rooms/*.tmj rooms/tilesets/*.tsj "$SEEDS/map/"
cp tests/replays/*.replay "$SEEDS/replay/"
cp fuzz/seeds/ini/* "$SEEDS/ini/"
# The input scripts: the input blocks of the replays.
for r in tests/replays/*.replay; do
  awk '/^[ \t]*input[ \t]*$/ {on = 1; next} /^[ \t]*end[ \t]*$/ {on = 0} on' "$r" \
    >"$SEEDS/input_script/$(basename "$r" .replay).txt"
done

# Runs one target; prints its figures and returns non-zero on a finding.
run_target() {
  t="$1"
  corpus="$BUILD_DIR/corpus/$t"
  mkdir -p "$corpus"
  log="$BUILD_DIR/fuzz_$t.log"
  dict=""
  [ -f "fuzz/$t.dict" ] && dict="-dict=fuzz/$t.dict"
  # shellcheck disable=SC2086
  if "$BUILD_DIR/fuzz/fuzz_$t" "$corpus" "$SEEDS/$t" $dict -max_total_time="$SECONDS_EACH" \
    -timeout=10 -rss_limit_mb=1024 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$BUILD_DIR/crashes/$t-" >"$log" 2>&1; then
    result="ok"
    code=0
  else
    result="FAILED (see $log)"
    code=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  echo "fuzz $t: ${runs:-?} inputs in ${SECONDS_EACH} s, corpus $(ls "$corpus" | wc -l): $result"
  return $code
}

status=0
if [ -n "${FUZZ_PARALLEL:-}" ]; then
  # All targets at once, one core each (the long run).
  for t in $TARGETS; do
    (run_target "$t" || touch "$BUILD_DIR/failed-$t") &
  done
  wait
  for t in $TARGETS; do
    if [ -f "$BUILD_DIR/failed-$t" ]; then
      rm -f "$BUILD_DIR/failed-$t"
      status=1
    fi
  done
else
  for t in $TARGETS; do run_target "$t" || status=1; done
fi
exit $status
