#!/bin/bash
# Screenshots of every screen of the splash, the intro and the ending, at a
# 16:9, a tall (4:3) and a wide (20:9) GUI shape, as three sheets for
# docs/PRESENTATION.md. Needs ImageMagick's montage.
#   scripts/presentation_shots.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
shot() {  # name display room steps [--touch]
  "$build/gemlash" --headless --display "$2" --room "$3" --steps "$4" ${5:-} \
    --screenshot "$out/$1.png"
}
for shape in 1920x1080:16x9 1024x768:tall 2400x1080:wide; do
  display=${shape%%:*} name=${shape##*:}
  shot "$name-00-splash" "$display" rm_splash_screen 60 --touch
  for k in 1 2 3 4 5 6; do
    shot "$name-0$k-intro" "$display" rm_intro_cinematic $((189 * (k - 1) + 60))
  done
  for k in 1 2 3 4; do
    shot "$name-1$k-ending" "$display" rm_ending_cinematic $((309 * (k - 1) + 60))
  done
  shot "$name-20-the-end" "$display" rm_ending_cinematic 1260
  montage "$out/$name"-*.png -tile 4x -geometry +4+4 -background '#2e2942' \
    "docs/presentation_$name.png"
done
