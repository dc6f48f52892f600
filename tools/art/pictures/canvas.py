"""The canvas of the game's full-screen pictures.

A picture is opaque and drawn in palette keys like every painter's (the
drawing kit, tools/art/drawing.py, gives it the palette, its ramps and the
dither); its own strokes are made for scenery at full screen: bands and
gradients, soft light along the ramps, outlines round whole regions, and the
game's own sprites (the hero, gems, enemies) and fonts stamped in from their
sources, so the pictures show the same characters as the levels.
"""
import math
import random

from drawing import RGB, dither, ellipse, lighter, read_sprite, write_png, write_sprite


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
        self.set(x, y, dither(k_lo, k_hi, a, int(x), int(y)))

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
        # row by row, as a pattern may draw from a random stream
        for x, y in sorted(ellipse(cx, cy, rx, ry), key=lambda p: (p[1], p[0])):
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
    def rows(self):
        return ["".join(row) for row in self.px]

    def write_sprite(self, name, comment, scale=1):
        lines = comment.strip().splitlines()
        lines += ["Drawn by tools/art/pictures/make_pictures.py: change the script and run it",
                  "again, or drop in %s.png to replace the picture." % name]
        write_sprite("cinematics", name, lines, [self], speed=0, scale=scale if scale != 1 else None)

    def write_png(self, path, zoom=1):
        rows = [[RGB.get(k, (0, 0, 0)) for k in row for _ in range(zoom)] for row in self.px for _ in range(zoom)]
        write_png(path, self.w * zoom, self.h * zoom, rows)


def noise1d(seed, octaves=((40, 1.0), (17, 0.45), (7, 0.2))):
    """A smooth deterministic wiggle: a sum of sines with seeded phases."""
    rnd = random.Random(seed)
    waves = [(p, a, rnd.uniform(0, math.tau)) for p, a in octaves]
    return lambda x: sum(a * math.sin(x / p * math.tau + ph) for p, a, ph in waves)
