"""The drawing kit every painter script shares.

Pictures are drawn in palette keys (assets/palette.txt) on a Canvas, shaded
along the palette's ramps and by ordered dithering, outlined in ink, and
written as the text sources the asset build turns into pictures (.sprite and
.tileset, docs/ART.md). The readers bring the game's own sprites and fonts
back in, for pictures and sheets that show them; write_png makes the guide's
sheets and previews.
"""
import math
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
SPRITES = os.path.join(ASSETS, "sprites")
TILESETS = os.path.join(ASSETS, "tilesets")
INK = "0"

# 4 x 4 ordered-dither thresholds, 0..15.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]

# Light from the top left, toward the viewer, for shaded balls.
LIGHT = (-0.55, -0.65, 0.52)


# ---------------------------------------------------------------- palette


def load_palette():
    """The keys' RGB, and the ramps (dark to light)."""
    rgb, ramps, ramp = {}, [], []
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
            rgb[k] = tuple(int(hexcol[i:i + 2], 16) for i in (1, 3, 5))
            ramp.append(k)
    if ramp:
        ramps.append(ramp)
    return rgb, ramps


RGB, RAMPS = load_palette()
RAMP_OF = {k: r for r in RAMPS for k in r}


def lighter(k, n=1):
    """The key n steps lighter (or darker for negative n) along its ramp."""
    if k == ".":
        return k
    r = RAMP_OF[k]
    return r[max(0, min(len(r) - 1, r.index(k) + n))]


# ------------------------------------------------------- noise and dither


def noise(x, y, seed=0):
    """A repeatable value in [0, 1) for a pixel."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


def rnd(*a):
    """A repeatable value in [0, 1) for any number of integers (a hash)."""
    h = 2166136261
    for v in a:
        h ^= (v & 0xffffffff)
        h = (h * 16777619) & 0xffffffff
        h ^= h >> 13
        h = (h * 0x5bd1e995) & 0xffffffff
        h ^= h >> 15
    return h / 4294967296.0


def mix(x, y, t):
    """True on a share t of the pixels, spread by the ordered dither."""
    return t * 16 > BAYER[y % 4][x % 4] + 0.5


def dither(a, b, t, x, y):
    """Key a for t = 0 to key b for t = 1, mixed by the ordered dither."""
    return b if mix(x, y, t) else a


# ----------------------------------------------------------------- canvas


class Canvas:
    """A picture in palette keys; None is transparent."""

    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    @classmethod
    def from_rows(cls, rows):
        """A picture typed as rows of keys, '.' transparent."""
        c = cls(len(rows[0]), len(rows))
        c.px = [[None if k == "." else k for k in r] for r in rows]
        return c

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def put(self, x, y, k):
        x, y = int(round(x)), int(round(y))
        if k and self.inside(x, y):
            self.px[y][x] = k

    def wput(self, x, y, k):
        """Puts with x wrapped round, for pictures that repeat across."""
        x, y = int(round(x)) % self.w, int(round(y))
        if k and 0 <= y < self.h:
            self.px[y][x] = k

    def get(self, x, y):
        if self.inside(x, y):
            return self.px[y][x]
        return None

    def clear(self, x, y):
        if self.inside(x, y):
            self.px[y][x] = None

    def copy(self):
        c = Canvas(self.w, self.h)
        c.px = [r[:] for r in self.px]
        return c

    def crop(self, x0, y0, w, h):
        c = Canvas(w, h)
        for y in range(h):
            for x in range(w):
                c.px[y][x] = self.get(x0 + x, y0 + y)
        return c

    def blit(self, o, dx, dy):
        for y in range(o.h):
            for x in range(o.w):
                if o.px[y][x]:
                    self.put(dx + x, dy + y, o.px[y][x])

    def shift(self, dx, dy):
        c = Canvas(self.w, self.h)
        c.blit(self, dx, dy)
        return c

    def recolour(self, keys):
        """Every key found in `keys` swapped for its value, in place."""
        self.px = [[keys.get(k, k) for k in r] for r in self.px]
        return self

    def flip(self):
        c = Canvas(self.w, self.h)
        c.px = [r[::-1] for r in self.px]
        return c

    def vflip(self):
        c = Canvas(self.w, self.h)
        c.px = [r[:] for r in self.px[::-1]]
        return c

    def rot_cw(self):
        """Turned a quarter clockwise (a picture pointing up points right)."""
        c = Canvas(self.h, self.w)
        for y in range(self.h):
            for x in range(self.w):
                c.px[x][self.h - 1 - y] = self.px[y][x]
        return c

    def rot_ccw(self):
        """Turned a quarter counterclockwise."""
        c = Canvas(self.h, self.w)
        for y in range(self.h):
            for x in range(self.w):
                c.px[self.w - 1 - x][y] = self.px[y][x]
        return c

    def rect(self, x0, y0, x1, y1, k):
        """Fills from (x0, y0) to (x1, y1), both corners included."""
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.put(x, y, k)

    def line(self, x0, y0, x1, y1, k):
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(n):
            t = i / max(1, n - 1)
            self.put(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, k)

    def ball(self, cx, cy, rx, ry, ramp, light=LIGHT, only=None):
        """A ball shaded along ramp (dark to light) by the light's angle;
        `only` limits it to the pixels where the test holds."""
        ln = math.sqrt(sum(v * v for v in light))
        lx, ly, lz = (v / ln for v in light)
        for y in range(self.h):
            for x in range(self.w):
                nx = (x + 0.5 - cx) / rx
                ny = (y + 0.5 - cy) / ry
                d = nx * nx + ny * ny
                if d > 1 or (only and not only(x, y)):
                    continue
                nz = math.sqrt(max(0.0, 1 - d))
                i = max(0.0, nx * lx + ny * ly + nz * lz)
                idx = min(len(ramp) - 1, int(round(i ** 1.6 * (len(ramp) - 1) + 0.2)))
                self.px[y][x] = ramp[idx]

    def outline(self, k=INK, diagonal=False, thicken=False):
        """Rings every drawn shape with k on its empty neighbours. Pixels of k
        itself are not ringed, unless `thicken` asks for a second ring round
        lines already drawn in k."""
        add = []
        steps = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            steps += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
        stops = (None,) if thicken else (None, k)
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x]:
                    continue
                if any(self.get(x + dx, y + dy) not in stops for dx, dy in steps):
                    add.append((x, y))
        for x, y in add:
            self.px[y][x] = k
        return self

    def dots(self, points):
        """Single pixels: (x, y, key) each."""
        for x, y, k in points:
            self.put(x, y, k)
        return self

    def rows(self):
        return ["".join(k or "." for k in r) for r in self.px]


def hstack(frames):
    """Pictures side by side, as an animation's frames lie in a tile strip."""
    out = Canvas(sum(f.w for f in frames), frames[0].h)
    x = 0
    for f in frames:
        out.blit(f, x, 0)
        x += f.w
    return out


def strip(draw, n=4):
    """An animation of n frames side by side; draw(f) makes frame f."""
    return hstack([draw(f) for f in range(n)])


# ----------------------------------------------------------------- shapes


def ellipse(cx, cy, rx, ry):
    """The pixels of a filled ellipse."""
    pts = set()
    for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
        for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
            if ((x + 0.5 - cx) / max(rx, 0.01)) ** 2 + ((y + 0.5 - cy) / max(ry, 0.01)) ** 2 <= 1:
                pts.add((x, y))
    return pts


def box(x0, y0, x1, y1):
    return {(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)}


def poly(points):
    """The pixels inside a polygon (even-odd, sampled at pixel centres)."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    pts = set()
    n = len(points)
    for y in range(int(min(ys)), int(max(ys)) + 1):
        for x in range(int(min(xs)), int(max(xs)) + 1):
            px, py = x + 0.5, y + 0.5
            inside = False
            j = n - 1
            for i in range(n):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                pts.add((x, y))
    return pts


def shade(img, pts, ramp, light=1, dark=1):
    """Fills pts in ramp (dark to light keys), lit from the top left: the rim
    that faces the light one step lighter, the far rim one step darker."""
    base = len(ramp) // 2 if len(ramp) > 2 else len(ramp) - 1
    for x, y in pts:
        i = base
        lit = sum((x - d, y - d) not in pts for d in range(1, light + 1))
        far = sum((x + d, y + d) not in pts for d in range(1, dark + 1))
        if lit:
            i = min(len(ramp) - 1, base + 1)
            if (x - 1, y - 1) not in pts and (x - 1, y) not in pts and len(ramp) > 3:
                i = min(len(ramp) - 1, base + 2)
        elif far:
            i = max(0, base - 1)
        img.put(x, y, ramp[i])


def fill(img, pts, k):
    for x, y in pts:
        img.put(x, y, k)


# ---------------------------------------------------------------- sources


def comment_lines(comment):
    """A comment (text with newlines, or a list of lines) as '#' lines."""
    lines = comment.split("\n") if isinstance(comment, str) else comment
    return ["# " + c if c else "#" for c in lines]


def write_sprite(folder, name, comment, frames, origin=(0, 0), speed=None, bbox=None, scale=None):
    """Writes assets/sprites/<folder>/<name>.sprite. A still picture (speed
    None) leaves the frame count, speed and mask to the build's defaults."""
    out = comment_lines(comment)
    out += ["sprite " + name, "size %d %d" % (frames[0].w, frames[0].h),
            "origin %d %d" % tuple(origin)]
    if speed is not None:
        out += ["frames %d" % len(frames), "speed %s" % format(speed, "g"), "mask box"]
    if bbox:
        out.append("bbox %d %d %d %d" % tuple(bbox))
    if scale:
        out.append("scale %d" % scale)
    for f in frames:
        out.append("frame")
        out += f.rows()
    path = os.path.join(SPRITES, folder)
    os.makedirs(path, exist_ok=True)
    path = os.path.join(path, name + ".sprite")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
    return path


class Tileset:
    """A tileset source in the worlds' layout being drawn: its header lines
    and its roles' drawings, in the order they are written."""

    def __init__(self, name, comment):
        self.name, self.comment = name, comment
        self.header = []
        self.draws = []

    def line(self, text):
        self.header.append(text)

    def draw(self, role, img):
        self.draws.append((role, img))

    def write(self):
        path = os.path.join(TILESETS, self.name + ".tileset")
        out = comment_lines(self.comment)
        out += ["tileset " + self.name, "layout world"] + self.header + [""]
        for role, img in self.draws:
            out.append("draw " + role)
            out += img.rows()
            out.append("")
        with open(path, "w") as f:
            f.write("\n".join(out))
        return path


# ---------------------------------------------------------------- readers


def read_sprite(name):
    """Frames of a .sprite source as lists of row strings, and its origin."""
    for base, _, files in os.walk(SPRITES):
        if name + ".sprite" in files:
            path = os.path.join(base, name + ".sprite")
            break
    else:
        raise KeyError(name)
    w = 0
    origin = (0, 0)
    frames, rows = [], None
    with open(path) as f:
        for raw in f:
            line = raw.split(" #")[0].rstrip("\n").strip()
            if not line or line.startswith("#"):
                continue
            word = line.split()
            if word[0] == "size":
                w = int(word[1])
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


# -------------------------------------------------------------------- PNG


def write_png(path, w, h, rows):
    """An RGB PNG from rows of (r, g, b) pixels, top row first."""
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
