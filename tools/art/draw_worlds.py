#!/usr/bin/env python3
"""Paints the worlds' tilesets and background layers as palette-key text.

Each world's tileset follows the layout all worlds share (docs/ART.md): one
module per world under tools/art/worlds/ says what each role holds, from the
shared painters there (the ground and rock materials shaded by a shape's
edges, slopes, planks, ladders, spikes, water, quicksand, belts, decoration).
The output is the reviewable source the asset build turns into pictures:

    assets/tilesets/ts_<world>.tileset, ts_<world>_cave.tileset
    assets/sprites/backgrounds/bg_<world>_*.sprite

Re-run after changing a painter, for every world or only some:

    python3 tools/art/draw_worlds.py
    python3 tools/art/draw_worlds.py forest desert

The beach is painted by worlds/beach.py, cave.py and backgrounds.py; the
other worlds and their caves by worlds/<world>.py from the pieces of
worlds/kit.py. A hand-edited .tileset or
.sprite (or a drop-in .png) may replace any of them; running this again
overwrites the files it writes.
"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from drawing import write_sprite  # noqa: E402
from worlds import backgrounds, beach, cave  # noqa: E402

WORLDS = ["beach", "forest", "desert", "snow", "castle"]


def beach_world():
    """The beach, painted by its own modules: its tilesets and its layers."""
    return [beach.tileset(), cave.tileset()], backgrounds.layers()


def draw_world(name):
    if name == "beach":
        tilesets, layers = beach_world()
    else:
        module = importlib.import_module("worlds." + name)
        tilesets, layers = module.tilesets(), module.backgrounds()
    for ts in tilesets:
        ts.write()
    for sprite, about, img in layers:
        write_sprite("backgrounds", sprite, about, [img])


def main(names):
    for name in names:
        if name not in WORLDS:
            sys.exit("draw_worlds: no world '%s' (%s)" % (name, ", ".join(WORLDS)))
    for name in names or WORLDS:
        draw_world(name)


if __name__ == "__main__":
    main(sys.argv[1:])
