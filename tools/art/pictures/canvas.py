"""A small drawing kit for the game's full-screen pictures.

Everything is drawn in palette keys (assets/palette.txt), so the pictures stay
in the shared palette; soft light and shade are ordered dithering between
neighbouring keys of a ramp. The game's own sprites (the hero, gems, enemies)
are stamped in from their .sprite sources, so the pictures show the same
characters as the levels.
"""
import math
import os
import random
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

# 4 x 4 ordered-dither thresholds, 0..15.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def load_palette():
    """Keys in file order, their RGB, and the ramps (dark to light)."""
    keys, rgb, ramps, ramp = [], {}, [], []
    with open(os.path.join(ASSETS, "palette.txt")) as f:
        for line in f:
            line = line.strip()
            if not line:
                if ramp:
                    ramps.append(ramp)
                ramp = []
                continue
            if line.startswith("#"):
                continue
            k, hexcol = line.split()[:2]
            keys.append(k)
            rgb[k] = tuple(int(hexcol[i:i + 2], 16) for i in (1, 3, 5))
            ramp.append(k)
    if ramp:
        ramps.append(ramp)
    return keys, rgb, ramps


KEYS, RGB, RAMPS = load_palette()
RAMP_OF = {k: r for r in RAMPS for k in r}


def lighter(k, n=1):
    """The key n steps lighter (or darker for negative n) along its ramp."""
    if k == ".":
        return k
    r = RAMP_OF[k]
    return r[max(0, min(len(r) - 1, r.index(k) + n))]


def read_sprite(name):
    """Frames of a .sprite source as lists of row strings, and its origin."""
    for base, _, files in os.walk(os.path.join(ASSETS, "sprites")):
        if name + ".sprite" in files:
            path = os.path.join(base, name + ".sprite")
            break
    else:
        raise KeyError(name)
    w = h = 0
    origin = (0, 0)
    frames, rows = [], None
    with open(path) as f:
        for raw in f:
            line = raw.split(" #")[0].rstrip("\n").strip()
            if not line or line.startswith("#"):
                continue
            word = line.split()
            if word[0] == "size":
                w, h = int(word[1]), int(word[2])
            elif word[0] == "origin":
                origin = (int(word[1]), int(word[2]))
            elif word[0] == "frame":
                rows = []
                frames.append(rows)
            elif rows is not None and len(line) == w:
                rows.append(line)
    return frames, origin


def read_font(name):
    """Glyph rows and advances of a .font source."""
    glyphs, cell, spacing = {}, (8, 8), 0
    cur = None
    with open(os.path.join(ASSETS, "fonts", name + ".font")) as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            word = line.split()
            if word[0] == "cell":
                cell = (int(word[1]), int(word[2]))
            elif word[0] == "spacing":
                spacing = int(word[1])
            elif word[0] == "glyph":
                ch = " " if word[1] == "space" else word[1]
                adv = int(word[2]) if len(word) > 2 else None
                cur = [ch, [], adv]
                glyphs[ch] = cur
            elif cur is not None and len(line.split()[0]) == cell[0]:
                cur[1].append(line.split()[0])
    out = {}
    for ch, (_, rows, adv) in glyphs.items():
        if adv is None:
            adv = max([r.rfind("w") + 1 for r in rows] + [0])
        out[ch] = (rows, adv)
    return out, spacing, cell


class Canvas:
    def __init__(self, w, h, fill="0"):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    # --- pixels -------------------------------------------------------------
    def set(self, x, y, k):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h and k != ".":
            self.px[y][x] = k

    def get(self, x, y):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return "."

    def rect(self, x0, y0, x1, y1, k):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.px[y][x] = k

    def hline(self, x0, x1, y, k):
        self.rect(x0, y, x1, y + 1, k)

    def dither(self, x, y, a, k_lo, k_hi):
        """k_hi where the amount a (0..1) beats the pixel's threshold."""
        self.set(x, y, k_hi if a * 16 > BAYER[int(y) % 4][int(x) % 4] + 0.5 else k_lo)

    # --- gradients and light ------------------------------------------------
    def vgrad(self, y0, y1, keys, x0=0, x1=None):
        """Bands of keys from y0 (first key) to y1 (last), dithered between."""
        x1 = self.w if x1 is None else x1
        n = len(keys) - 1
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            t = (y - y0) / max(1, (y1 - y0 - 1)) * n
            i = min(n - 1, int(t)) if n else 0
            f = t - i
            for x in range(int(x0), int(x1)):
                if n == 0:
                    self.set(x, y, keys[0])
                else:
                    self.dither(x, y, f, keys[i], keys[i + 1])

    def light(self, cx, cy, r, steps=1, mask=None, falloff=1.0):
        """Lightens (steps > 0) or darkens along ramps, strongest at the
        centre, dithered out to radius r."""
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                d = math.hypot(x - cx, y - cy) / r
                if d >= 1 or (mask and not mask(x, y)):
                    continue
                a = (1 - d) ** falloff * abs(steps)
                whole = int(a)
                frac = a - whole
                k = self.get(x, y)
                if k == ".":
                    continue
                sign = 1 if steps > 0 else -1
                base = lighter(k, sign * whole)
                self.dither(x, y, frac, base, lighter(base, sign))

    def shade_rect(self, x0, y0, x1, y1, steps):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.px[y][x] = lighter(self.px[y][x], steps)

    def tint(self, x0, y0, x1, y1, mapping):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.px[y][x] = mapping.get(self.px[y][x], self.px[y][x])

    # --- shapes -------------------------------------------------------------
    def poly(self, pts, k, pattern=None):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(math.ceil(max(ys))) + 1)):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
                if (ya <= yc < yb) or (yb <= yc < ya):
                    xs.append(xa + (yc - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                for x in range(max(0, int(round(a))), min(self.w, int(round(b)))):
                    self.px[y][x] = pattern(x, y) if pattern else k

    def ellipse(self, cx, cy, rx, ry, k, pattern=None):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    if 0 <= x < self.w and 0 <= y < self.h:
                        self.px[y][x] = pattern(x, y) if pattern else k

    def disc(self, cx, cy, r, k, pattern=None):
        self.ellipse(cx, cy, r, r, k, pattern)

    def line(self, x0, y0, x1, y1, k, width=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n + 1):
            t = i / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            if width == 1:
                self.set(round(x), round(y), k)
            else:
                self.rect(round(x - width / 2), round(y - width / 2), round(x + width / 2),
                          round(y + width / 2), k)

    def outline(self, inside, k="0"):
        """Draws k on every pixel next to (but not in) the region `inside`."""
        marks = []
        for y in range(self.h):
            for x in range(self.w):
                if inside(x, y):
                    continue
                if any(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    marks.append((x, y))
        for x, y in marks:
            self.px[y][x] = k

    def ridge(self, x0, x1, base, heights, k, pattern=None):
        """Fills from a skyline (heights(x) above base) down to the bottom."""
        for x in range(max(0, int(x0)), min(self.w, int(x1))):
            top = int(round(base - heights(x)))
            for y in range(max(0, top), self.h):
                self.px[y][x] = pattern(x, y, top) if pattern else k

    def layer(self, draw, outline="0"):
        """Draws `draw(layer)` on a clear layer, rings it with an outline and
        lays it over this picture, so a figure reads against any ground."""
        top = Canvas(self.w, self.h, ".")
        draw(top)
        inside = lambda x, y: 0 <= x < self.w and 0 <= y < self.h and top.px[y][x] != "."
        for y in range(self.h):
            row = top.px[y]
            for x in range(self.w):
                if row[x] != ".":
                    self.px[y][x] = row[x]
                elif outline and (inside(x + 1, y) or inside(x - 1, y) or inside(x, y + 1) or
                                  inside(x, y - 1)):
                    self.px[y][x] = outline

    # --- the game's sprites and fonts ---------------------------------------
    def stamp(self, name, frame, x, y, scale=1, flip=False, recolor=None, silhouette=None):
        """A sprite frame with its origin at (x, y)."""
        frames, (ox, oy) = read_sprite(name)
        rows = frames[frame % len(frames)]
        w = len(rows[0])
        for v, row in enumerate(rows):
            for u, k in enumerate(row):
                if k == ".":
                    continue
                if recolor:
                    k = recolor.get(k, k)
                if silhouette:
                    k = silhouette
                uu = (w - 1 - u) if flip else u
                px = x + (uu - (w - 1 - ox if flip else ox)) * scale
                py = y + (v - oy) * scale
                self.rect(px, py, px + scale, py + scale, k)

    def text(self, font, s, x, y, k, scale=1, centre=False, shadow=None):
        glyphs, spacing, (cw, ch) = font
        width = sum((glyphs.get(c, glyphs[" "])[1] + spacing) for c in s) - spacing
        if centre:
            x -= width * scale // 2
        for dx, dy, key in ([(scale, scale, shadow)] if shadow else []) + [(0, 0, k)]:
            cx = x + dx
            for c in s:
                rows, adv = glyphs.get(c, glyphs[" "])
                for v, row in enumerate(rows):
                    for u, g in enumerate(row):
                        if g != ".":
                            self.rect(cx + u * scale, y + dy + v * scale, cx + (u + 1) * scale,
                                      y + dy + (v + 1) * scale, key)
                cx += (adv + spacing) * scale
        return width * scale

    # --- output -------------------------------------------------------------
    def write_sprite(self, path, name, comment, scale=1):
        with open(path, "w") as f:
            for line in comment.strip().splitlines():
                f.write("# " + line + "\n")
            f.write("# Drawn by tools/art/pictures/make_pictures.py: change the script and run it\n")
            f.write("# again, or drop in %s.png to replace the picture.\n" % name)
            f.write("sprite %s\nsize %d %d\norigin 0 0\nframes 1\nspeed 0\nmask box\n" %
                    (name, self.w, self.h))
            if scale != 1:
                f.write("scale %d\n" % scale)
            f.write("frame\n")
            for row in self.px:
                f.write("".join(row) + "\n")

    def write_png(self, path, zoom=1):
        raw = bytearray()
        for row in self.px:
            line = bytearray([0])
            for k in row:
                line += bytes(RGB.get(k, (0, 0, 0))) * zoom
            raw += bytes(line) * zoom
        def chunk(tag, data):
            c = struct.pack(">I", len(data)) + tag + data
            return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w * zoom,
                                                               self.h * zoom, 8, 2, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def noise1d(seed, octaves=((40, 1.0), (17, 0.45), (7, 0.2))):
    """A smooth deterministic wiggle: a sum of sines with seeded phases."""
    rnd = random.Random(seed)
    waves = [(p, a, rnd.uniform(0, math.tau)) for p, a in octaves]
    return lambda x: sum(a * math.sin(x / p * math.tau + ph) for p, a, ph in waves)
