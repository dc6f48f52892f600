#!/usr/bin/env python3
"""Paints the worlds' tilesets and background layers as palette-key text.

Each world's tileset follows the layout all worlds share (docs/ART.md): one
module per world under tools/art/worlds/ says what each role holds, from the
shared painters there (the ground and rock materials shaded by a shape's
edges, slopes, planks, ladders, spikes, water, quicksand, belts, decoration).
The output is the reviewable source the asset build turns into pictures:

    assets/tilesets/ts_beach.tileset, ts_beach_cave.tileset
    assets/sprites/backgrounds/bg_beach_*.sprite

Re-run after changing a painter:

    python3 tools/art/draw_worlds.py

A new world (ts_forest ...) is a module like worlds/beach.py called below. A
hand-edited .tileset or .sprite (or a drop-in .png) may replace any of them;
running this again overwrites the files it writes.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from worlds import backgrounds, beach, cave  # noqa: E402


def main():
    tilesets = os.path.join(ROOT, "assets", "tilesets")
    beach.draw(os.path.join(tilesets, "ts_beach.tileset"))
    cave.draw(os.path.join(tilesets, "ts_beach_cave.tileset"))
    backgrounds.draw(os.path.join(ROOT, "assets", "sprites", "backgrounds"))


if __name__ == "__main__":
    main()
