"""Pieces of scenery shared by the pictures: skies, sea, land and the five
worlds' landmarks, the gems and the villain."""
import math
import random

from canvas import noise1d
from drawing import lighter, mix

# The gem of each world, recoloured from the big blue gem's ramp.
GEM_COLOURS = {
    "beach": {},
    "forest": {"N": "F", "u": "g", "c": "l", "C": "L"},
    "desert": {"N": "m", "u": "o", "c": "y", "C": "Y"},
    "snow": {"N": "2", "u": "4", "c": "5", "C": "w"},
    "castle": {"N": "v", "u": "V", "c": "i", "C": "p"},
}
WORLDS = ["beach", "forest", "desert", "snow", "castle"]
GEM_GLOW = {"beach": "c", "forest": "l", "desert": "y", "snow": "5", "castle": "i"}


def stars(c, n, y0, y1, seed, keys=("4", "5", "w"), x0=0, x1=None):
    rnd = random.Random(seed)
    x1 = c.w if x1 is None else x1
    for _ in range(n):
        x, y = rnd.randrange(x0, x1), rnd.randrange(y0, y1)
        k = rnd.choice(keys)
        c.set(x, y, k)
        if k == "w" and rnd.random() < 0.3:  # a twinkle
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                c.set(x + dx, y + dy, "4")


def sun(c, cx, cy, r, core=("Y", "y", "o"), halo=2, horizon=None):
    mask = (lambda x, y: y < horizon) if horizon else None
    c.light(cx, cy, r * 3.2, steps=halo, mask=mask, falloff=1.6)
    for i, k in enumerate(core):
        rr = r * (1 - i * 0.08)
        c.ellipse(cx, cy, rr, rr, k, pattern=(lambda x, y, k=k: k if not horizon or y < horizon
                                              else c.get(x, y)))
        if i == 0:
            c.ellipse(cx, cy, r, r, core[0], pattern=lambda x, y: (
                core[0] if (not horizon or y < horizon) else c.get(x, y)))
            break


def cloud(c, x, y, w, keys=("5", "w"), shade="4", seed=0):
    rnd = random.Random(seed)
    puffs = []
    n = max(3, w // 10)
    for i in range(n):
        px = x + (i + 0.5) * w / n + rnd.uniform(-3, 3)
        r = (w / n) * rnd.uniform(0.7, 1.15) * (1.25 - abs(i - (n - 1) / 2) / n)
        puffs.append((px, y - r * 0.4, r))
    for px, py, r in puffs:  # shadow first, lower
        c.ellipse(px, py + 2, r, r * 0.7, shade)
    for px, py, r in puffs:
        c.ellipse(px, py, r, r * 0.7, keys[0])
    for px, py, r in puffs:
        c.ellipse(px - r * 0.2, py - r * 0.25, r * 0.6, r * 0.38, keys[1])
    c.rect(x, y + 1, x + w, y + 3, shade)


def sea(c, y0, y1, keys=("c", "u", "N"), seed=1, glint_x=None, glint_key="Y"):
    c.vgrad(y0, y1, list(keys))
    rnd = random.Random(seed)
    for y in range(y0 + 1, y1, 2):
        depth = (y - y0) / max(1, y1 - y0)
        for _ in range(int(6 + depth * 14)):
            x = rnd.randrange(0, c.w)
            length = int(rnd.uniform(3, 7 + depth * 16))
            k = lighter(c.get(x, y), 1)
            c.hline(x, x + length, y, k)
    if glint_x is not None:  # the sun's road on the water
        for y in range(y0, y1):
            spread = 6 + (y - y0) * 0.9
            for _ in range(3):
                x = glint_x + rnd.uniform(-spread, spread)
                if rnd.random() < 0.75 - (y - y0) / (y1 - y0) * 0.5:
                    c.hline(x, x + rnd.randint(2, 6), y, glint_key if rnd.random() < 0.6 else "y")


def sand(c, y0, y1=None, seed=3, keys=("n", "a", "B")):
    y1 = c.h if y1 is None else y1
    c.vgrad(y0, y1, list(keys))
    rnd = random.Random(seed)
    for _ in range((y1 - y0) * c.w // 40):
        x, y = rnd.randrange(c.w), rnd.randrange(y0, y1)
        c.set(x, y, lighter(c.get(x, y), rnd.choice((-1, 1))))


def foam(c, y, seed=4, amp=2.0):
    wig = noise1d(seed, ((30, amp), (9, amp * 0.4)))
    for x in range(c.w):
        yy = int(round(y + wig(x)))
        c.set(x, yy, "w")
        c.set(x, yy + 1, "5")
        if (x // 3) % 4 == 0:
            c.set(x, yy - 1, "C")


def palm(c, x, base, h, lean=0.25, flip=False, seed=0, dark=False):
    """A palm: a curved ringed trunk and drooping fronds."""
    s = -1 if flip else 1
    trunk = ("b", "B", "a") if not dark else ("v", "V", "V")
    pts = []
    for i in range(h + 1):
        t = i / h
        pts.append((x + s * lean * h * t * t, base - i))
    for i, (px, py) in enumerate(pts):
        w = 4 - 2 * i / h
        c.hline(px - w, px + w, py, trunk[1])
        c.set(px - w, py, trunk[0])
        c.set(px + w - 1, py, trunk[2] if not dark else trunk[1])
        if i % 4 == 0:
            c.hline(px - w, px + w, py, trunk[0])
    tx, ty = pts[-1]
    leaves = ("F", "g", "l") if not dark else ("v", "v", "V")
    rnd = random.Random(seed)
    for ang in (-160, -130, -100, -70, -40, -15, 200, 160):
        a = math.radians(ang + rnd.uniform(-8, 8))
        length = h * rnd.uniform(0.45, 0.6)
        for j in range(int(length)):
            t = j / length
            fx = tx + math.cos(a) * j
            fy = ty + math.sin(a) * j + (t * t) * length * 0.55
            w = 3.2 * math.sin(math.pi * min(1, t * 1.1 + 0.05))
            for k in range(-int(w), int(w) + 1):
                key = leaves[0] if k < 0 else (leaves[1] if k < w * 0.6 else leaves[2])
                c.set(fx, fy + k, key)
    c.disc(tx, ty + 2, 2.5, "b" if not dark else "v")
    if not dark:
        c.set(tx - 1, ty + 2, "B")


def far_palm(c, x, base, h, key="v", lean=0.3):
    """A distant palm as a silhouette: a thin bent trunk and drooping fronds."""
    top = (x + lean * h, base - h)
    for i in range(h + 1):
        t = i / h
        c.set(x + lean * h * t * t, base - i, key)
        if i < h * 0.5:
            c.set(x + lean * h * t * t + 1, base - i, key)
    for ang in (-170, -140, -110, -70, -40, -10):
        a = math.radians(ang)
        length = h * 0.55
        for j in range(int(length)):
            t = j / length
            c.set(top[0] + math.cos(a) * j, top[1] + math.sin(a) * j + t * t * length * 0.6, key)
            if t < 0.6:
                c.set(top[0] + math.cos(a) * j, top[1] + math.sin(a) * j + t * t * length * 0.6 + 1,
                      key)


def pine(c, x, base, h, keys=("F", "g", "l"), snow=False, trunk="b"):
    c.rect(x - 1, base - h * 0.2, x + 2, base, trunk)
    tiers = 4
    for i in range(tiers):
        top = base - h + i * h * 0.2
        bottom = top + h * 0.38
        half = (i + 1.6) * h * 0.09
        c.poly([(x + 0.5, top), (x + 0.5 + half, bottom), (x + 0.5 - half, bottom)], keys[0])
        c.poly([(x + 0.5, top + 1), (x + 0.5 + half * 0.15, bottom - 1),
                (x + 0.5 - half * 0.8, bottom - 1)], keys[1])
        c.poly([(x, top + 2), (x - half * 0.1, bottom - 2), (x - half * 0.55, bottom - 2)],
               keys[2])
        if snow:
            c.poly([(x + 0.5, top), (x + 0.5 + half * 0.45, top + h * 0.14),
                    (x + 0.5 - half * 0.45, top + h * 0.14)], "w")
            c.hline(x - half + 1, x + half, bottom - 1, "5")


def cactus(c, x, base, h, keys=("F", "g", "l")):
    w = max(3, h // 6)
    c.rect(x - w, base - h, x + w, base, keys[1])
    c.ellipse(x, base - h, w, w, keys[1])
    c.rect(x - w, base - h, x - w + 1, base, keys[0])
    c.rect(x + w - 2, base - h, x + w - 1, base, keys[2])
    for side, at, up in ((-1, 0.45, 0.3), (1, 0.6, 0.25)):
        ay = base - h * at
        ax = x + side * (w + h * 0.18)
        c.rect(min(x, ax), ay - w + 1, max(x, ax) + 1, ay + 1, keys[1])
        c.rect(ax - w + 2, ay - h * up, ax + w - 1, ay + 1, keys[1])
        c.ellipse(ax + 0.5, ay - h * up, w - 1.5, w - 1.5, keys[1])
        c.rect(ax - w + 2, ay - h * up, ax - w + 3, ay, keys[0])
    for y in range(int(base - h), int(base), 4):
        c.set(x - 1, y, keys[2])
        c.set(x + 1, y + 2, keys[0])


def mountains(c, base, amp, seed, keys, snow_line=None, x0=0, x1=None, jag=1.0):
    """A range: light faces to the left, dark to the right of each slope."""
    x1 = c.w if x1 is None else x1
    f = noise1d(seed, ((90, amp * 0.6), (37, amp * 0.35 * jag), (13, amp * 0.12 * jag)))
    h = lambda x: amp * 0.55 + f(x)
    for x in range(max(0, int(x0)), min(c.w, int(x1))):
        top = int(round(base - h(x)))
        slope = h(x + 3) - h(x - 3)
        for y in range(max(0, top), c.h):
            depth = y - top
            k = keys[1] if slope > 0 else keys[0]
            if depth < 2:
                k = keys[2] if slope > 0 else keys[1]
            if snow_line is not None and y < snow_line + f(x * 3) * 0.3:
                k = "w" if slope > 0 else "4"
                if depth > 6 and (x + y) % 7 == 0:
                    k = "5"
            c.px[y][x] = k
    return h


def dunes(c, base, amp, seed, keys=("a", "n", "Y")):
    f = noise1d(seed, ((120, amp), (45, amp * 0.35)))
    for x in range(c.w):
        top = int(round(base - f(x) - amp))
        slope = f(x + 1) - f(x - 1)
        for y in range(max(0, top), c.h):
            k = keys[1] if slope > 0 else keys[0]
            if y - top < 1:
                k = keys[2] if slope > 0 else keys[1]
            c.px[y][x] = k


def castle(c, x, base, s=1.0, keys=("0", "1", "2"), window="y"):
    """A keep with towers, battlements and lit windows, centred on x."""
    def block(x0, x1, top, roof=None):
        c.rect(x0, top, x1, base, keys[1])
        # stone courses: a mortar line per course, joints staggered
        rh, rw = max(3, round(5 * s)), max(4, round(9 * s))
        mortar = lighter(keys[1], -1)
        for i, by in enumerate(range(int(top) + rh, int(base), rh)):
            c.hline(x0, x1, by, mortar)
            for bx in range(int(x0) + (rw // 2 if i % 2 else 0), int(x1), rw):
                c.rect(bx, by - rh + 1, bx + 1, by, mortar)
        c.shade_rect(x0, top, x0 + max(1, (x1 - x0) // 4), base, 1)
        c.rect(x1 - 1, top, x1, base, keys[0])
        for bx in range(int(x0), int(x1), int(4 * s) or 1):
            if (bx - int(x0)) // max(1, int(2 * s)) % 2 == 0:
                c.rect(bx, top - 2 * s, bx + 2 * s, top, keys[1])
        if roof:
            cx = (x0 + x1) / 2
            c.poly([(x0 - 1, top), (x1 + 1, top), (cx, top - roof)], "v")
            c.poly([(x0 - 1, top), (cx, top), (cx, top - roof)], "V")
            c.line(cx, top - roof, cx, top - roof - 4 * s, keys[0])
            c.rect(cx, top - roof - 4 * s, cx + 3 * s, top - roof - 2 * s, "r")

    w = 60 * s
    block(x - w / 2, x + w / 2, base - 46 * s)
    block(x - w / 2 - 14 * s, x - w / 2 + 2 * s, base - 64 * s, roof=18 * s)
    block(x + w / 2 - 2 * s, x + w / 2 + 14 * s, base - 64 * s, roof=18 * s)
    block(x - 9 * s, x + 9 * s, base - 84 * s, roof=26 * s)
    c.rect(x - 6 * s, base - 18 * s, x + 6 * s, base, keys[0])
    c.ellipse(x, base - 18 * s, 6 * s, 5 * s, keys[0])
    for wx, wy in ((-20, -34), (20, -34), (-22, -52), (22, -52), (0, -70), (-8, -30), (8, -30)):
        if window:
            c.rect(x + wx * s - s, base + wy * s, x + wx * s + s + 1, base + (wy + 4) * s, window)


def gem(c, world, x, y, scale=1, glow=True, frame=0):
    if glow:
        c.light(x, y, 9 * scale + 6, steps=2, falloff=1.4)
    c.stamp("sp_gem_big", frame, x, y, scale, recolor=GEM_COLOURS[world])


def mage(c, x, base, s=1.0):
    """The villain: a tall hooded figure in violet with burning eyes."""
    robe = [(x - 16 * s, base), (x + 16 * s, base), (x + 9 * s, base - 40 * s),
            (x + 7 * s, base - 56 * s), (x, base - 66 * s), (x - 7 * s, base - 56 * s),
            (x - 9 * s, base - 40 * s)]
    c.poly(robe, "v")
    c.poly([(x - 16 * s, base), (x - 4 * s, base), (x - 2 * s, base - 58 * s),
            (x - 7 * s, base - 56 * s), (x - 9 * s, base - 40 * s)], "V")
    c.poly([(x - 12 * s, base), (x - 9 * s, base), (x - 5 * s, base - 44 * s)], "i")
    c.ellipse(x, base - 52 * s, 6 * s, 7 * s, "0")
    c.rect(x - 4 * s, base - 53 * s, x - 1 * s, base - 51 * s, "r")
    c.rect(x + 1 * s, base - 53 * s, x + 4 * s, base - 51 * s, "r")
    c.set(x - 3 * s, base - 53 * s, "y")
    c.set(x + 2 * s, base - 53 * s, "y")
    # arms raised, a staff with an orb
    c.poly([(x + 7 * s, base - 44 * s), (x + 22 * s, base - 58 * s), (x + 24 * s, base - 54 * s),
            (x + 9 * s, base - 36 * s)], "v")
    c.line(x + 24 * s, base - 70 * s, x + 20 * s, base - 10 * s, "b", width=max(1, 2 * s))
    c.light(x + 24 * s, base - 72 * s, 12 * s, steps=2)
    c.disc(x + 24 * s, base - 72 * s, 4 * s, "p")
    c.disc(x + 23 * s, base - 73 * s, 2 * s, "w")
    c.poly([(x - 7 * s, base - 44 * s), (x - 20 * s, base - 62 * s), (x - 22 * s, base - 58 * s),
            (x - 9 * s, base - 36 * s)], "v")


def lightning(c, x, y0, y1, seed, key="Y", edge="i"):
    rnd = random.Random(seed)
    px, py = x, y0
    while py < y1:
        nx, ny = px + rnd.uniform(-8, 8), py + rnd.uniform(5, 11)
        c.line(px - 1, py, nx - 1, ny, edge)
        c.line(px + 1, py, nx + 1, ny, edge)
        c.line(px, py, nx, ny, key)
        if rnd.random() < 0.25:
            c.line(nx, ny, nx + rnd.uniform(-14, 14), ny + rnd.uniform(6, 14), edge)
        px, py = nx, ny


def frame_border(c, x0, y0, x1, y1, key="0", inner="y"):
    c.rect(x0, y0, x1, y0 + 2, key)
    c.rect(x0, y1 - 2, x1, y1, key)
    c.rect(x0, y0, x0 + 2, y1, key)
    c.rect(x1 - 2, y0, x1, y1, key)
    c.rect(x0 + 2, y0 + 2, x1 - 2, y0 + 3, inner)


def blend_h(c, other, x0, x1):
    """Crosses from this picture (left of x0) to `other` (right of x1) with a
    dithered seam."""
    for y in range(c.h):
        for x in range(max(0, int(x0)), c.w):
            a = 1 if x >= x1 else (x - x0) / (x1 - x0)
            if mix(x, y, a):
                c.px[y][x] = other.px[y][x]
