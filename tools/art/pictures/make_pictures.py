#!/usr/bin/env python3
"""Draws the full-screen pictures of the splash screen, the intro and the
ending into assets/sprites/cinematics/ as sprite sources.

    python3 tools/art/pictures/make_pictures.py [--preview DIR] [--sheet FILE]

--preview also writes each picture as a PNG at three times its size, and
--sheet FILE all of them on one sheet (docs/presentation_pictures.png). The
pictures are deterministic: the same script writes the same files.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from canvas import Canvas, noise1d  # noqa: E402
from drawing import lighter, read_font  # noqa: E402
import scenery as sc  # noqa: E402

W, H = 384, 216


def hero(c, x, feet, pose="sp_player_idle", frame=0, scale=3, flip=False):
    """The hero with his feet at (x, feet); sprites of 24 rows have their
    origin at the middle."""
    tall = {"sp_player_win": (32, 20), "sp_player_intro": (32, 20)}.get(pose, (24, 12))
    c.stamp(pose, frame, x, feet - (tall[0] - tall[1]) * scale, scale, flip=flip)


def ground_shadow(c, x, y, rx):
    c.ellipse(x, y, rx, rx / 4, lighter(c.get(x, y), -1))


def credits_ground(c, y0=170):
    """Darkens the bottom of an ending picture, where its credit stands."""
    for y in range(y0, H):
        a = (y - y0) / (H - y0) * 1.6
        for x in range(W):
            k = c.px[y][x]
            base = lighter(k, -int(a))
            c.dither(x, y, a - int(a), base, lighter(base, -1))


def crag(c, pts, seed, keys=("1", "2", "3")):
    """A rock: a dark body, a lit left face, cracks and ledges."""
    c.poly(pts, keys[0])
    peak = min(pts, key=lambda p: p[1])
    left = [p for p in pts if p[0] <= peak[0]]
    c.poly(left + [(peak[0] + 6, pts[-1][1])], keys[1])
    rnd = random.Random(seed)
    xs = [p[0] for p in pts]
    for _ in range(40):
        x = rnd.uniform(min(xs) + 10, max(xs) - 10)
        y = rnd.uniform(peak[1] + 8, H)
        if c.get(x, y) in keys[:2]:
            length = rnd.randint(3, 9)
            c.hline(x, x + length, y, lighter(c.get(x, y), 1 if rnd.random() < 0.5 else -1))
    return c


# --- intro -------------------------------------------------------------------

def intro_1():
    """Dawn on the hero's island: he looks out over a calm sea."""
    c = Canvas(W, H)
    horizon = 118
    c.vgrad(0, horizon, ["v", "V", "i", "p", "o", "y"])
    sc.stars(c, 60, 0, 40, seed=11, keys=("i", "5", "w"))
    c.light(250, horizon, 70, steps=2, mask=lambda x, y: y < horizon, falloff=1.5)
    c.disc(250, horizon + 4, 22, "y")
    c.disc(250, horizon + 4, 18, "Y")
    c.rect(0, horizon, W, H, "N")
    for x, y, w, s in ((40, 40, 60, 1), (300, 28, 70, 2), (150, 62, 46, 3)):
        sc.cloud(c, x, y, w, keys=("p", "S"), shade="i", seed=s)
    sc.sea(c, horizon, 168, keys=("i", "V", "u", "N"), seed=5, glint_x=250)
    # a far island with palms against the light
    c.ellipse(92, horizon + 2, 40, 6, "v")
    sc.far_palm(c, 80, horizon - 1, 20, lean=0.3)
    sc.far_palm(c, 102, horizon - 1, 15, lean=-0.35)
    sc.sand(c, 168, H, seed=6, keys=("S", "n", "a"))
    sc.foam(c, 168, seed=7)
    # the near palms frame the picture
    sc.palm(c, 22, 216, 110, lean=0.35, seed=8)
    sc.palm(c, 362, 216, 96, lean=0.45, flip=True, seed=9)
    c.light(250, 200, 90, steps=1, mask=lambda x, y: y > 170, falloff=2)
    ground_shadow(c, 214, 199, 16)
    hero(c, 214, 200, "sp_player_idle", 0, scale=3)
    # shells and a starfish on the sand
    for x, y in ((120, 196), (300, 206), (160, 184)):
        c.set(x, y, "w")
        c.set(x + 1, y, "5")
    c.poly([(330, 188), (333, 194), (339, 195), (334, 198), (335, 204), (330, 200), (325, 204),
            (326, 198), (321, 195), (327, 194)], "o")
    return c


def shrine(c, lit=1.0, day=False):
    """The island's shrine: stone steps, two pillars, an altar; through its
    round window the night sky, or the morning's."""
    c.vgrad(0, H, ["0", "1", "v", "1"])
    # the back wall of big stones
    for row in range(0, 150, 14):
        off = 0 if (row // 14) % 2 else 12
        for x in range(-24 + off, W, 24):
            c.rect(x + 1, row + 1, x + 23, row + 13, "1")
            c.hline(x + 1, x + 23, row + 1, "2")
            c.rect(x + 22, row + 1, x + 23, row + 13, "0")
    # a round window with the night sky, or the morning's
    c.disc(192, 52, 34, "3")
    sky = Canvas(W, H)
    sky.vgrad(18, 86, ["c", "C", "Y"] if day else ["N", "v", "V"])
    if day:
        sc.cloud(sky, 170, 50, 30, seed=2)
    else:
        sc.stars(sky, 18, 24, 80, seed=4, x0=166, x1=218)
    for y in range(18, 87):
        for x in range(158, 227):
            if math.hypot(x + 0.5 - 192, y + 0.5 - 52) <= 31:
                c.px[y][x] = sky.px[y][x]
    if day:
        c.light(192, 60, 110, steps=1, falloff=2.5)
    c.rect(190, 20, 194, 84, "0")
    c.rect(160, 50, 224, 54, "0")
    # pillars
    for px in (70, 314):
        c.rect(px - 14, 40, px + 14, 170, "2")
        c.rect(px - 14, 40, px - 8, 170, "3")
        c.rect(px + 10, 40, px + 14, 170, "1")
        for fx in range(px - 6, px + 10, 5):
            c.rect(fx, 44, fx + 1, 166, "1")
        c.rect(px - 18, 32, px + 18, 42, "3")
        c.rect(px - 18, 32, px + 18, 34, "4")
        c.rect(px - 18, 166, px + 18, 176, "3")
        # torches
        c.rect(px - 2, 84, px + 2, 96, "b")
        c.disc(px, 80, 4, "o")
        c.disc(px, 79, 2, "Y")
        c.light(px, 80, 30 * lit, steps=1, falloff=1.6)
    # floor and steps
    c.vgrad(170, H, ["2", "1", "0"])
    for i, y in enumerate((150, 160, 170)):
        w = 60 + i * 20
        c.rect(192 - w, y, 192 + w, y + 10, "3")
        c.hline(192 - w, 192 + w, y, "4")
        c.rect(192 - w, y + 8, 192 + w, y + 10, "2")
    # the altar
    c.rect(150, 112, 234, 150, "2")
    c.rect(150, 112, 160, 150, "3")
    c.rect(226, 112, 234, 150, "1")
    c.rect(144, 106, 240, 114, "4")
    c.hline(144, 240, 106, "5")
    for gx in range(164, 222, 12):
        c.rect(gx, 122, gx + 6, 140, "1")
        c.hline(gx, gx + 6, 122, "0")


def intro_2():
    """The five gems of the worlds shine on the shrine's altar."""
    c = Canvas(W, H)
    shrine(c)
    for i, world in enumerate(sc.WORLDS):
        x = 192 + (i - 2) * 34
        y = 94 - (4 if i == 2 else 0) + abs(i - 2) * 2
        # each gem's beam up into the dark
        c.light(x, y - 20, 26, steps=1, falloff=1.2)
        sc.gem(c, world, x, y, scale=2)
    # the hero, small, looks up at them from the steps
    hero(c, 192, 186, "sp_player_idle", 1, scale=2)
    return c


def intro_3():
    """A night of storm: the mage comes and the gems fly off to the five
    worlds."""
    c = Canvas(W, H)
    c.vgrad(0, 150, ["0", "v", "V", "v"])
    sc.stars(c, 40, 0, 60, seed=21)
    for x, y, w, s in ((0, 30, 110, 1), (120, 20, 90, 2), (260, 34, 124, 3), (60, 70, 80, 4)):
        sc.cloud(c, x, y, w, keys=("1", "2"), shade="0", seed=s)
    sc.lightning(c, 62, 38, 130, seed=5)
    sc.lightning(c, 330, 44, 120, seed=9)
    # the sea and the island's shrine below
    sc.sea(c, 150, H, keys=("v", "N", "0"), seed=2)
    c.ellipse(192, 172, 128, 24, "0")
    c.ellipse(192, 168, 122, 20, "1")
    c.ellipse(186, 164, 112, 15, "2")
    c.light(150, 160, 70, steps=1, mask=lambda x, y: c.get(x, y) == "2", falloff=1.4)
    rnd = random.Random(3)
    for _ in range(60):  # rocks and tufts on the island
        x, y = rnd.uniform(90, 300), rnd.uniform(156, 178)
        if c.get(x, y) in ("1", "2"):
            c.hline(x, x + rnd.randint(2, 5), y, lighter(c.get(x, y), rnd.choice((-1, 1))))
    c.rect(150, 130, 234, 160, "2")
    c.rect(150, 130, 162, 160, "3")
    c.rect(226, 130, 234, 160, "1")
    c.rect(144, 126, 240, 132, "3")
    c.hline(144, 240, 126, "4")
    for px in (158, 226):
        c.rect(px - 5, 110, px + 5, 160, "3")
        c.rect(px - 5, 110, px - 2, 160, "4")
        c.rect(px + 3, 110, px + 5, 160, "2")
        c.rect(px - 7, 106, px + 7, 112, "4")
    # five gems on trails of light toward the horizon, behind the mage
    ends = [(20, 150), (92, 112), (300, 108), (366, 146), (192, 8)]
    for i, world in enumerate(sc.WORLDS):
        ex, ey = ends[i]
        sx, sy = 192, 100
        for j in range(28):
            t = j / 28
            x = sx + (ex - sx) * t
            y = sy + (ey - sy) * t - math.sin(t * math.pi) * 40
            c.set(x, y, sc.GEM_GLOW[world])
            if j % 3 == 0:
                c.set(x + 1, y, "w")
        sc.gem(c, world, ex, ey, scale=1)
    # the mage over the shrine, arms raised
    c.light(192, 70, 60, steps=2, falloff=1.3)
    c.layer(lambda l: sc.mage(l, 192, 128, s=1.3))
    # the hero on the island's shore, thrown back by the blast
    hero(c, 112, 176, "sp_player_hurt", 0, scale=2)
    c.vgrad(204, H, ["N", "0"])
    return c


def world_strip(c, world, x0, x1, horizon, seed):
    """A world's landscape between x0 and x1."""
    if world == "beach":
        c.vgrad(0, horizon, ["c", "C"], x0, x1)
        c.rect(x0, horizon, x1, horizon + 30, "u")
        sc.sea(c, horizon, horizon + 30, keys=("c", "u", "T"), seed=seed)
        c.rect(x0, horizon + 30, x1, H, "n")
    elif world == "forest":
        c.vgrad(0, horizon, ["T", "c", "L"], x0, x1)
        c.rect(x0, horizon, x1, H, "g")
    elif world == "desert":
        c.vgrad(0, horizon, ["o", "y", "Y"], x0, x1)
        c.rect(x0, horizon, x1, H, "n")
    elif world == "snow":
        c.vgrad(0, horizon, ["4", "5", "w"], x0, x1)
        c.rect(x0, horizon, x1, H, "5")
    else:
        c.vgrad(0, horizon, ["0", "v", "V"], x0, x1)
        c.rect(x0, horizon, x1, H, "1")


def intro_4():
    """The hero sets out: from a hill above the beach the road runs past the
    forest, the desert and the snow to the mage's castle, and a gem waits in
    each world."""
    c = Canvas(W, H)
    c.vgrad(0, 130, ["u", "c", "C"])
    dusk = Canvas(W, H)
    dusk.vgrad(0, 130, ["0", "v", "V", "i"])
    sc.stars(dusk, 40, 0, 70, seed=2)
    sc.blend_h(c, dusk, 250, 330)
    sc.cloud(c, 30, 34, 70, seed=1)
    sc.cloud(c, 150, 22, 60, seed=2)
    sc.cloud(c, 300, 30, 84, keys=("1", "2"), shade="0", seed=3)
    sc.lightning(c, 356, 30, 64, seed=4)
    horizon = 112
    # the five worlds along the horizon, far to near, left to right
    sc.sea(c, horizon - 10, horizon + 8, keys=("c", "u"), seed=1)
    c.rect(0, horizon + 8, W, H, "g")
    sc.mountains(c, horizon, 56, seed=8, keys=("3", "2", "4"), snow_line=78, x0=214, x1=312)
    crag(c, [(298, horizon + 6), (316, 64), (340, 54), (366, 70), (384, horizon + 6)], seed=1)
    c.layer(lambda l: sc.castle(l, 342, 58, s=0.42, window="o"))
    # the ground of each world, each passing into the next over a dithered seam
    zones = [(0, ("n", "a")), (70, ("l", "g")), (170, ("n", "a")), (250, ("5", "4")),
             (318, ("2", "1"))]
    band = Canvas(W, H)
    for i, (x0, keys) in enumerate(zones):
        part = Canvas(W, H)
        part.vgrad(horizon + 2, horizon + 40, list(keys), 0, W)
        if i == 0:
            band = part
        else:
            sc.blend_h(band, part, x0 - 10, x0 + 10)
    wig = noise1d(12, ((50, 2), (17, 1)))
    for x in range(W):
        for y in range(int(horizon + 2 + wig(x)), horizon + 40):
            c.px[y][x] = band.px[y][x]
    for x in range(180, 250, 1):  # dune crests
        y = horizon + 14 + 3 * math.sin(x / 9)
        c.set(x, y, "Y")
    for i in range(13):
        x = 76 + i * 7 + (i % 3) * 2
        sc.pine(c, x, horizon + 6 + (i % 2) * 3, 20 + (i % 3) * 5)
    for x, h in ((186, 16), (214, 12), (238, 18)):
        sc.cactus(c, x, horizon + 10, h)
    for x in (262, 280, 300):
        sc.pine(c, x, horizon + 9, 18, snow=True)
    sc.palm(c, 24, horizon + 8, 26, lean=0.3, seed=5)
    sc.palm(c, 50, horizon + 6, 20, lean=-0.2, flip=True, seed=6)
    # the gems over their worlds
    for world, x, y in (("beach", 36, 68), ("forest", 120, 62), ("desert", 210, 72),
                        ("snow", 268, 30), ("castle", 342, 14)):
        sc.gem(c, world, x, y, scale=1)
    # near: a grassy hill and the road down from it, winding away
    c.vgrad(horizon + 40, H, ["g", "F"])
    c.ellipse(70, 250, 150, 80, "g")
    c.ellipse(64, 252, 140, 76, "l")
    c.light(40, 180, 80, steps=1, mask=lambda x, y: c.get(x, y) == "l", falloff=1.5)
    for x in range(0, 220):
        top = 250 - 80 * math.sqrt(max(0, 1 - ((x - 70) / 150) ** 2))
        c.set(x, top, "g")
    pts = [(120, 216), (170, 196), (250, 178), (230, 160), (150, 150), (210, 138), (300, 130),
           (336, 120), (342, 110)]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        n = max(1, int(math.hypot(bx - ax, by - ay) / 3))
        for j in range(n):
            t = j / n
            x, y = ax + (bx - ax) * t, ay + (by - ay) * t
            w = 1 + (y - 110) / 20
            c.rect(x - w, y, x + w, y + max(1, w / 2), "n")
            c.set(x - w, y, "a")
    for x in range(0, W, 7):  # tufts of grass in the foreground
        y = 206 + (x * 7) % 9
        c.set(x, y, "L")
        c.set(x + 1, y - 1, "L")
    hero(c, 76, 196, "sp_player_walk", 2, scale=3)
    return c


def intro_5():
    """The journey: one panel for each of the five worlds."""
    c = Canvas(W, H, "0")
    panel = W // 5
    rnd = random.Random(5)
    for i, world in enumerate(sc.WORLDS):
        x0, x1 = i * panel + 2, (i + 1) * panel - 1
        horizon = 110 + (i % 2) * 8
        world_strip(c, world, x0, x1, horizon, seed=i)
        if world == "beach":
            sc.palm(c, x0 + 16, 200, 70, lean=0.3, seed=1)
            c.stamp("sp_hermit_2_walk", 0, x1 - 20, 186, 2)
            hero(c, x0 + 44, 196, "sp_player_walk", 1, scale=2)
        elif world == "forest":
            for k in range(6):
                sc.pine(c, x0 + 8 + k * 13, horizon + 6 + (k % 2) * 4, 44 + (k % 3) * 8)
            c.rect(x0, 170, x1, H, "F")
            c.vgrad(170, H, ["g", "F"], x0, x1)
            c.stamp("sp_furry_walk", 0, x0 + 20, 176, 2, flip=True)
            hero(c, x0 + 48, 182, "sp_player_jump", 0, scale=2)
        elif world == "desert":
            c.disc(x1 - 18, 40, 12, "Y")
            for y in range(horizon, H):
                for x in range(x0, x1):
                    if (y - horizon) < 40 + 10 * math.sin((x - x0) / 12):
                        continue
                    c.set(x, y, "a")
            sc.cactus(c, x0 + 18, 196, 44)
            hero(c, x0 + 52, 200, "sp_player_attack", 6, scale=2)
        elif world == "snow":
            sc.mountains(c, horizon + 10, 60, seed=i, keys=("3", "2", "4"), snow_line=90,
                         x0=x0, x1=x1)
            c.vgrad(150, H, ["5", "4"], x0, x1)
            sc.pine(c, x1 - 16, 170, 40, snow=True)
            for _ in range(60):
                c.set(rnd.randrange(x0, x1), rnd.randrange(0, H), "w")
            hero(c, x0 + 30, 196, "sp_player_slide", 0, scale=2)
        else:
            c.disc(x0 + 50, 34, 12, "5")
            c.disc(x0 + 46, 31, 11, "1")
            sc.castle(c, x0 + 38, 150, s=0.8, window="o")
            c.rect(x0, 150, x1, H, "1")
            for bx in range(x0, x1, 12):
                c.rect(bx, 150, bx + 11, 158, "2")
                c.rect(bx, 160, bx + 5, 168, "2")
            c.rect(x0 + 10, 120, x0 + 14, 150, "b")
            c.disc(x0 + 12, 116, 4, "o")
            c.light(x0 + 12, 116, 20, steps=2)
            hero(c, x0 + 50, 196, "sp_player_fly", 1, scale=2)
        # the world's gem in the panel's corner
        sc.gem(c, world, x0 + 14, 16, scale=1)
        c.rect(x1, 0, x1 + 3, H, "0")
    c.rect(0, 0, 2, H, "0")
    c.rect(0, 0, W, 2, "0")
    c.rect(0, H - 2, W, H, "0")
    return c


def intro_6():
    """At the end of the road the mage's castle stands under a storm; the
    hero readies his whip."""
    c = Canvas(W, H)
    c.vgrad(0, 180, ["0", "v", "V", "i"])
    sc.stars(c, 70, 0, 80, seed=6, keys=("i", "5", "w"))
    c.disc(70, 40, 20, "5")
    c.disc(64, 36, 16, "w")
    c.light(70, 40, 50, steps=1)
    for x, y, w, s in ((150, 30, 100, 1), (280, 50, 104, 2), (0, 90, 80, 3)):
        sc.cloud(c, x, y, w, keys=("1", "2"), shade="0", seed=s)
    sc.lightning(c, 320, 50, 120, seed=3)
    # the crag and the castle, its windows burning
    sc.mountains(c, 160, 40, seed=5, keys=("2", "1", "3"))
    crag(c, [(150, 216), (170, 120), (200, 100), (250, 102), (280, 130), (300, 216)], seed=3)
    c.layer(lambda l: sc.castle(l, 224, 104, s=1.0, window="o"))
    sc.gem(c, "castle", 224, 8, scale=1)
    # the last stretch of road and the hero from behind
    c.vgrad(176, H, ["1", "0"])
    c.poly([(160, 216), (200, 176), (214, 176), (250, 216)], "2")
    c.poly([(176, 216), (204, 180), (210, 180), (232, 216)], "3")
    c.light(100, 200, 60, steps=1, mask=lambda x, y: y > 176)
    hero(c, 110, 212, "sp_player_attack", 4, scale=3)
    return c


# --- ending ------------------------------------------------------------------

def ending_1():
    """The mage is beaten: dawn breaks over the castle and the five gems
    burst free into the sky."""
    c = Canvas(W, H)
    c.vgrad(0, H, ["V", "i", "p", "o", "y", "o"])
    c.light(192, 150, 110, steps=2, falloff=1.4)
    for x, y, w, s in ((0, 40, 110, 1), (280, 30, 104, 2)):
        sc.cloud(c, x, y, w, keys=("p", "S"), shade="i", seed=s)
    sc.cloud(c, 90, 100, 60, keys=("p", "S"), shade="i", seed=7)
    sc.cloud(c, 230, 110, 70, keys=("p", "S"), shade="i", seed=8)
    sc.mountains(c, 178, 46, seed=2, keys=("v", "1", "V"))
    crag(c, [(120, 216), (150, 130), (192, 122), (240, 128), (270, 216)], seed=5,
         keys=("1", "v", "V"))
    c.layer(lambda l: sc.castle(l, 192, 126, s=0.9, keys=("0", "1", "v"), window="Y"))
    # the gems rise on rays of light
    for i, world in enumerate(sc.WORLDS):
        x = 64 + i * 64
        y = 40 + abs(i - 2) * 14
        for j in range(0, 40, 2):
            c.set(192 + (x - 192) * j / 40, 100 + (y - 100) * j / 40, "Y")
        sc.gem(c, world, x, y, scale=2)
    c.vgrad(196, H, ["v", "0"])
    credits_ground(c)
    return c


def ending_2():
    """The gems are home: the shrine shines again and the hero cheers."""
    c = Canvas(W, H)
    shrine(c, lit=1.2, day=True)
    c.light(192, 92, 60, steps=1, falloff=1.8)
    for i, world in enumerate(sc.WORLDS):
        x = 192 + (i - 2) * 26
        sc.gem(c, world, x, 96 - (2 - abs(i - 2)) * 5, scale=2)
    hero(c, 128, 171, "sp_player_win", 6, scale=2)
    credits_ground(c)
    return c


def ending_3():
    """The way home along the beach at sunset."""
    c = Canvas(W, H)
    horizon = 124
    c.vgrad(0, horizon, ["V", "i", "p", "o", "y"])
    c.disc(110, horizon + 2, 26, "y")
    c.disc(110, horizon + 2, 21, "Y")
    c.rect(0, horizon, W, H, "N")
    sc.cloud(c, 160, 40, 90, keys=("p", "S"), shade="i", seed=4)
    sc.cloud(c, 20, 60, 60, keys=("p", "S"), shade="i", seed=5)
    sc.sea(c, horizon, 160, keys=("p", "V", "u", "N"), seed=6, glint_x=110)
    sc.sand(c, 160, H, seed=7, keys=("n", "a", "B"))
    sc.foam(c, 160, seed=8)
    sc.palm(c, 350, 216, 120, lean=0.35, flip=True, seed=3)
    # footprints behind him
    for i in range(8):
        x = 90 + i * 16
        c.rect(x, 178 - (i % 2) * 4, x + 3, 179 - (i % 2) * 4, "a")
    ground_shadow(c, 240, 180, 14)
    hero(c, 240, 181, "sp_player_walk", 3, scale=3)
    credits_ground(c)
    return c


def ending_4():
    """A night of fireworks over the island, the hero among friends."""
    c = Canvas(W, H)
    horizon = 124
    c.vgrad(0, horizon, ["0", "N", "v"])
    sc.stars(c, 120, 0, 120, seed=41)
    rnd = random.Random(4)
    for x, y, k in ((80, 40, "p"), (200, 28, "y"), (310, 50, "c"), (140, 80, "l"),
                    (262, 86, "i")):
        for a in range(0, 360, 15):
            r = rnd.uniform(14, 22)
            for j in range(int(r)):
                if j > r * 0.35:
                    c.set(x + math.cos(math.radians(a)) * j, y + math.sin(math.radians(a)) * j +
                          (j / r) ** 2 * 3, k if j < r * 0.85 else "w")
        c.light(x, y, 20, steps=1)
    sc.sea(c, horizon, 152, keys=("v", "N", "0"), seed=9)
    sc.sand(c, 152, H, seed=10, keys=("a", "B", "b"))
    sc.foam(c, 152, seed=3, amp=1.0)
    # the campfire lights the sand
    c.light(192, 172, 80, steps=2, mask=lambda x, y: y > 150, falloff=1.3)
    c.rect(184, 174, 200, 178, "b")
    c.poly([(186, 174), (192, 156), (198, 174)], "o")
    c.poly([(189, 174), (192, 162), (195, 174)], "y")
    c.set(192, 152, "o")
    hero(c, 156, 180, "sp_player_win", 8, scale=2)
    c.stamp("sp_minion_walk", 0, 230, 172, 2, flip=True)
    c.stamp("sp_furry_walk", 1, 262, 172, 2, flip=True)
    c.stamp("sp_hermit_2_walk", 0, 120, 174, 2)
    sc.palm(c, 20, 216, 110, lean=0.4, seed=6, dark=True)
    credits_ground(c)
    return c


# --- splash ------------------------------------------------------------------

def splash():
    """The developers' card: the big gem shines over the hero's island at
    night, the five worlds' gems around it."""
    c = Canvas(W, H, "0")
    c.vgrad(0, 150, ["0", "N", "v", "V"])
    sc.stars(c, 90, 0, 120, seed=7)
    for a in range(0, 360, 15):
        for j in range(30, 170):
            x = 192 + math.cos(math.radians(a)) * j
            y = 70 + math.sin(math.radians(a)) * j * 0.8
            if (j // 4) % 2 == 0 and y < 150:
                c.set(x, y, "V" if j > 80 else "i")
    c.light(192, 70, 90, steps=2, mask=lambda x, y: y < 150, falloff=1.6)
    sc.sea(c, 150, H, keys=("V", "v", "N", "0"), seed=8, glint_x=192, glint_key="i")
    c.ellipse(192, 152, 70, 7, "1")
    c.ellipse(192, 150, 62, 5, "v")
    sc.far_palm(c, 150, 149, 26, key="1", lean=0.3)
    sc.far_palm(c, 236, 149, 22, key="1", lean=-0.3)
    sc.gem(c, "beach", 192, 68, scale=4, glow=False)
    for i, world in enumerate(sc.WORLDS):
        a = math.radians(200 + i * 35)
        sc.gem(c, world, 192 + math.cos(a) * 92, 74 + math.sin(a) * 44, scale=1)
    font = read_font("pombi_font")
    c.text(font, "THE GEMLASH", 192, 166, "y", scale=2, centre=True, shadow="m")
    c.text(font, "DEVELOPERS", 192, 194, "Y", scale=1, centre=True, shadow="m")
    return c


PICTURES = [
    ("sp_intro_1", intro_1, 1), ("sp_intro_2", intro_2, 1), ("sp_intro_3", intro_3, 1),
    ("sp_intro_4", intro_4, 1), ("sp_intro_5", intro_5, 1), ("sp_intro_6", intro_6, 1),
    ("sp_ending_1", ending_1, 1), ("sp_ending_2", ending_2, 1), ("sp_ending_3", ending_3, 1),
    ("sp_ending_4", ending_4, 1), ("sp_splash_screen", splash, 4),
]


def sheet(pictures, path, columns=3, gap=4):
    """All the pictures on one sheet, at their shown size."""
    rows = (len(pictures) + columns - 1) // columns
    out = Canvas(columns * (W + gap) + gap, rows * (H + gap) + gap, "1")
    for i, c in enumerate(pictures):
        ox, oy = gap + (i % columns) * (W + gap), gap + (i // columns) * (H + gap)
        for y in range(H):
            out.px[oy + y][ox:ox + W] = c.px[y]
    out.write_png(path)


def main(argv):
    preview = argv[argv.index("--preview") + 1] if "--preview" in argv else None
    sheet_path = argv[argv.index("--sheet") + 1] if "--sheet" in argv else None
    drawn = []
    only = [a for a in argv if a.startswith("sp_")]
    for name, draw, scale in PICTURES:
        if only and name not in only:
            continue
        c = draw()
        drawn.append(c)
        c.write_sprite(name, draw.__doc__, scale)
        if preview:
            os.makedirs(preview, exist_ok=True)
            c.write_png(os.path.join(preview, name + ".png"), zoom=3)
        print("wrote", name)
    if sheet_path:
        sheet(drawn, sheet_path)


if __name__ == "__main__":
    main(sys.argv[1:])
