# The worlds' tilesets and backgrounds, painted as palette-key text (draw_worlds.py).
