#!/usr/bin/env python3
"""Draws the forest's, desert's, snow world's and castle's tilesets (and their
caves') in the shared world layout, and their background layers, as the text
sources under assets/ that the asset build turns into pictures:

    python3 tools/art/draw_worlds.py            # every world
    python3 tools/art/draw_worlds.py forest     # one world and its cave

The drawing is in tools/art/worlds/: kit.py has the shared pieces (the ground
renderer, belts, spikes, ladders, decorations), one module per world the rest.
Running it again overwrites only the files it writes.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "worlds"))

import kit  # noqa: E402

WORLDS = ["forest", "desert", "snow", "castle"]


def main(args):
    names = args or WORLDS
    for name in names:
        if name not in WORLDS:
            sys.exit("draw_worlds: unknown world '%s' (%s)" % (name, ", ".join(WORLDS)))
        module = __import__(name)
        for ts in module.tilesets():
            print(os.path.relpath(ts.write(), kit.ROOT))
        for sprite, about, img in module.backgrounds():
            print(os.path.relpath(kit.write_sprite(sprite, about, img), kit.ROOT))


if __name__ == "__main__":
    main(sys.argv[1:])
