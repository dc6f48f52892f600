"""The forest: dark earth under moss and grass, mossy boulders, thorny
brambles, ponds; and its caves of dark earth with roots through the ceiling
and glowing mushrooms."""
import math

from drawing import INK, Canvas, box, ellipse, fill, mix, noise, poly, shade, strip

from .kit import (Material, belts, bones, brambles, canopy, clods, cobbles, credited, crystal, deep,
                  glow_halo, hang_clear, log, lone_stone, materials, mushroom, pebbles, pieces, plank_tiles,
                  quicksand, ridge, rim, rock_pile, sign, skull, sky_strip, stalactite, stone, swaying,
                  tile_pattern, variant_stone, vine, water, world_tileset)


# ------------------------------------------------------------ the forest

def grass_depth(x):
    return 3 + int(noise(x % 16, 0, 31) * 3)


def forest_ground():
    def tex(img):
        clods(img, "B", "b", "a", 11, 8)
        # a root across the tile
        for x in range(16):
            y = int(9 + 2.5 * math.sin(2 * math.pi * x / 16))
            img.px[y][x] = "b"
            if x % 5 == 0:
                img.px[(y + 1) % 16][x] = "b"
        for x, y in ((3, 3), (12, 13)):
            img.px[y][x] = "3"
            img.px[y][x + 1] = "2"
    f = tile_pattern(tex)

    def top(d, x, y):
        g = grass_depth(x)
        if d == 1:
            return "L" if noise(x % 16, 1, 3) > 0.55 else "l"
        if d == 2:
            return "l" if noise(x % 16, 2, 3) > 0.3 else "g"
        if d < g:
            return "g"
        if d == g:
            return "F"
        if d == g + 1:
            return "b"
        return None

    def side(d, x, y, east):
        if d == 1:
            return "b"
        if d == 2 and east:
            return "b" if noise(x, y % 16, 5) > 0.4 else None
        if d == 2 and not east and noise(x, y % 16, 6) > 0.7:
            return "a"
        return None

    def bottom(d, x, y):
        if d == 1:
            return "b"
        if d == 2 and noise(x % 16, 3, 3) > 0.5:
            return "b"
        return None

    return Material(f, top, side, bottom)


def forest_rock():
    def tex(img):
        cobbles(img, [(3, 3), (11, 5), (6, 11), (14, 13)], "1", "2", "3", "1", 5)
        for x, y in ((5, 2), (12, 4), (7, 10)):
            img.px[y][x] = "4"
        for x, y in ((9, 13), (1, 8), (14, 9)):
            img.px[y][x] = "F"
            img.px[y][(x + 1) % 16] = "g"

    f = tile_pattern(tex)

    def top(d, x, y):
        m = 2 + int(noise(x % 16, 0, 41) * 3)
        if d == 1:
            return "l" if noise(x % 16, 1, 41) > 0.4 else "L"
        if d < m:
            return "g"
        if d == m:
            return "F"
        return None

    def side(d, x, y, east):
        if d == 1:
            return INK
        if d == 2 and not east and noise(x, y % 16, 9) > 0.6:
            return "F"
        return None

    return Material(f, top, side, rim(INK, "1"))


def forest_mud(rock):
    """Slick mud over the boulders, glossy where the light falls."""

    def top(d, x, y):
        if d == 1:
            return "a" if (x + y) % 5 else "n"
        if d == 2:
            return "n" if (x + y) % 7 == 0 else "B"
        if d <= 4:
            return "B" if (x - y) % 6 else "b"
        if d <= 6:
            return "b"
        if d == 7:
            return INK
        return None

    return Material(rock.fill, top, rock.side, rock.bottom)


def variant_root(img):
    for x in range(3, 13):
        y = 7 + round(math.sin(x * 0.9) * 1.5)
        img.put(x, y, "b"), img.put(x, y - 1, "a" if x % 3 == 0 else "B")


def variant_bone(img):
    for x in range(4, 12):
        img.put(x, 9, "5")
        img.put(x, 10, "4")
    for x, y in ((3, 8), (3, 11), (12, 8), (12, 11)):
        img.put(x, y, "5")


def variant_pebbles(img):
    for cx, cy in ((5, 6), (9, 10), (11, 5)):
        shade(img, ellipse(cx, cy, 1.6, 1.2), ["1", "2", "3"])


def variant_flowers(img):
    for x, k in ((4, "p"), (10, "y")):
        img.put(x, 2, k), img.put(x - 1, 3, k), img.put(x + 1, 3, k), img.put(x, 3, "Y")


def variant_moss(img):
    for x in range(3, 13):
        if noise(x, 0, 77) > 0.4:
            img.put(x, 5, "g"), img.put(x, 6, "F")


def variant_crack(img):
    img.line(5, 4, 8, 8, "1"), img.line(8, 8, 11, 7, "1"), img.line(8, 8, 7, 12, "1")


# ------------------------------------------------------- the decorations


def oak():
    img = Canvas(48, 64)
    trunk = poly([(19, 64), (21, 36), (27, 36), (30, 64)]) | poly([(14, 64), (20, 56), (22, 64)]) | \
        poly([(28, 64), (29, 56), (35, 64)])
    shade(img, trunk, ["b", "B", "a"])
    for y in range(40, 62, 5):
        img.put(23, y, "b"), img.put(24, y + 1, "b"), img.put(26, y + 2, "b")
    branch = poly([(22, 38), (13, 27), (15, 26), (24, 36)]) | poly([(26, 38), (35, 25), (37, 27), (28, 40)])
    shade(img, branch, ["b", "B", "a"])
    canopy(img, [(24, 16, 17, 13), (11, 26, 10, 8), (37, 25, 10, 8), (24, 28, 12, 6), (17, 10, 9, 8),
                 (32, 10, 9, 8)], ["F", "g", "l", "L"], 3)
    for x, y in ((12, 20), (34, 16), (22, 9)):
        img.put(x, y, "r"), img.put(x + 1, y, "m")
    img.outline(INK)
    return img


def pine(snow=None):
    img = Canvas(48, 64)
    fill(img, box(22, 50, 25, 63), "b")
    fill(img, box(22, 50, 22, 63), "B")
    for i, (top, bot, half) in enumerate(((1, 20, 8), (10, 32, 13), (20, 44, 17), (30, 54, 21))):
        pts = poly([(24, top), (24 - half, bot), (24 + half, bot)])
        for x, y in pts:
            k = "g" if x < 24 - (y - top) * 0.15 else "F"
            if x < 24 and (x + y) % 5 == 0:
                k = "l"
            if y >= bot - 2 and (x % 3 == 0):
                k = "F"
            img.put(x, y, k)
        if snow:
            for x, y in pts:
                if y <= bot - 1 and (x, y - 2) not in pts:
                    img.put(x, y, snow[1] if x < 24 else snow[0])
                    if (x + i) % 4 == 0:
                        img.put(x, y + 1, snow[0])
    img.outline(INK)
    return img


def sapling():
    img = Canvas(16, 32)
    fill(img, box(7, 18, 8, 31), "B")
    img.put(8, 20, "b")
    canopy(img, [(8, 13, 6, 6), (5, 17, 4, 3), (11, 17, 4, 3)], ["F", "g", "l", "L"], 5)
    img.outline(INK)
    return img


def toadstool():
    img = Canvas(16, 32)
    fill(img, box(6, 16, 9, 31), "5")
    fill(img, box(9, 16, 9, 31), "4")
    fill(img, box(6, 28, 10, 31), "4")
    img.put(6, 17, "w")
    capp = {(x, y) for x, y in ellipse(8, 16, 8, 9) if y <= 16}
    shade(img, capp, ["m", "r", "o"])
    for x, y in ((4, 11), (9, 9), (12, 13), (6, 14), (8, 5)):
        img.put(x, y, "w"), img.put(x + 1, y, "w"), img.put(x, y + 1, "5")
    fill(img, box(2, 16, 13, 16), "m")
    img.outline(INK)
    return img


def stump():
    img = Canvas(16, 32)
    body = box(3, 20, 12, 31) | poly([(0, 32), (3, 26), (4, 32)]) | poly([(12, 32), (13, 26), (16, 32)])
    shade(img, body, ["b", "B", "a"])
    for y in range(22, 31, 3):
        img.put(6, y, "b"), img.put(10, y + 1, "b")
    top = ellipse(7.5, 20, 5, 2)
    fill(img, top, "n")
    for x, y in ellipse(7.5, 20, 2.5, 1):
        img.put(x, y, "a")
    img.put(4, 19, "g"), img.put(5, 19, "l")
    img.outline(INK)
    return img


def bush(berry):
    img = Canvas(32, 16)
    canopy(img, [(10, 10, 8, 6), (20, 9, 8, 7), (27, 12, 5, 4), (5, 12, 5, 4)], ["F", "g", "l", "L"], 9)
    fill(img, box(2, 15, 30, 15), "F")
    for x, y in ((8, 8), (15, 12), (22, 6), (26, 11), (12, 5)):
        img.put(x, y, berry), img.put(x + 1, y, "p" if berry == "r" else "w")
    img.outline(INK)
    return img


def mossy_rock():
    img = Canvas(32, 16)
    shade(img, ellipse(15, 11, 12, 7) | box(4, 12, 27, 15), ["1", "2", "3", "4"])
    for x in range(5, 26):
        y = 4 + int(abs(x - 15) ** 1.5 / 9)
        if noise(x, 0, 21) > 0.2:
            img.put(x, y, "g"), img.put(x, y + 1, "F" if x % 3 else "g")
            if x < 16:
                img.put(x, y, "l")
    img.line(17, 8, 20, 12, "1")
    img.outline(INK)
    return img


def fern():
    """Fronds arching out of the ground, leaflets along each."""
    img = Canvas(16, 16)
    for a, ln, droop in ((-2.55, 8, 0.5), (-2.1, 11, 0.5), (-1.7, 13, 0.25), (-1.4, 12, 0.25),
                         (-1.0, 11, 0.5), (-0.6, 8, 0.5)):
        pts = []
        for i in range(ln * 2):
            t = i / 2.2
            x = 7.5 + t * math.cos(a)
            y = 15.5 + t * math.sin(a) + droop * (t * t) / ln
            pts.append((x, y))
        for i, (x, y) in enumerate(pts):
            img.put(x, y, "g")
            if i % 3 == 1 and 2 < i < len(pts) - 2:
                # leaflets on both sides of the midrib, lit on the upper one
                nx, ny = -math.sin(a), math.cos(a)
                img.put(x + nx, y + ny, "F")
                img.put(x - nx, y - ny, "l")
        img.put(*pts[-1], "L")
    img.outline(INK)
    return img


def tall_grass():
    img = Canvas(16, 16)
    for x0, h, k in ((3, 10, "g"), (6, 13, "l"), (9, 11, "g"), (12, 8, "l"), (7, 7, "F")):
        for y in range(16 - h, 16):
            img.put(x0 + (16 - y) // 6 * (1 if x0 > 7 else -1), y, k)
    for x, y in ((5, 3), (10, 5)):
        img.put(x, y, "c"), img.put(x, y - 1, "C"), img.put(x + 1, y, "u"), img.put(x - 1, y, "u")
    img.outline(INK)
    return img


def flower(petal, heart):
    img = Canvas(16, 16)
    fill(img, box(7, 8, 7, 15), "g")
    img.put(8, 12, "l"), img.put(9, 11, "l"), img.put(6, 13, "l")
    for dx, dy in ((0, -2), (2, 0), (-2, 0), (0, 2), (1, -1), (-1, -1), (1, 1), (-1, 1)):
        img.put(7 + dx, 7 + dy, petal)
    img.put(7, 7, heart)
    img.outline(INK)
    return img


def acorn():
    img = Canvas(16, 16)
    shade(img, ellipse(8, 12, 3, 3.5), ["B", "a", "n"])
    shade(img, {(x, y) for x, y in ellipse(8, 10, 4, 2.5) if y <= 10}, ["b", "B", "a"])
    img.put(8, 7, "b")
    img.outline(INK)
    return img


def leaves():
    img = Canvas(16, 16)
    for cx, cy, k in ((4, 13, "o"), (9, 14, "a"), (12, 12, "r"), (7, 12, "y")):
        for x, y in ellipse(cx, cy, 2.5, 1.5):
            img.put(x, y, k)
        img.put(cx - 1, cy, "m" if k != "a" else "B")
    img.outline(INK)
    return img


def snail():
    img = Canvas(16, 16)
    fill(img, box(3, 13, 13, 14), "s")
    fill(img, box(3, 14, 13, 14), "t")
    img.put(12, 11, "s"), img.put(12, 12, "s"), img.put(13, 10, "s"), img.put(13, 9, INK)
    shade(img, ellipse(7, 10, 4, 4), ["b", "B", "a", "n"])
    img.put(7, 10, "b"), img.put(8, 9, "b"), img.put(6, 9, "b")
    img.outline(INK)
    return img


def fireflies(f):
    img = Canvas(16, 16)
    for i, (x, y) in enumerate(((4, 5), (11, 3), (8, 10), (13, 11))):
        ox = round(math.sin((f + i) * math.pi / 2))
        oy = round(math.cos((f + i * 2) * math.pi / 2))
        on = (f + i) % 4 != 3
        glow_halo(img, x + ox + 0.5, y + oy + 0.5, 3 if on else 1.5, "L" if on else "l", f)
        img.put(x + ox, y + oy, "Y" if on else "L")
        if on:
            for dx, dy in ((1, 0), (0, 1), (1, 1)):
                img.put(x + ox + dx, y + oy + dy, "L")
    return img


def glow_shrooms(cap, light, stalk, halo, f):
    img = Canvas(16, 16)
    bright = [0, 1, 2, 1][f]
    for x, y, h, r in ((5, 15, 4, 3), (11, 15, 6, 3.5), (8, 15, 2, 2)):
        mushroom(img, x, y, h, r, [cap[0], cap[1], cap[2] if bright else cap[1], light], None, stalk)
        if bright:
            img.put(x - 1, y - h - 1, light)
    img.outline(INK)
    if bright:
        glow_halo(img, 8, 9, 6 + bright, halo, f)
    return img


def one_mushroom(cap, spots, stem):
    img = Canvas(16, 16)
    mushroom(img, 8, 15, 4, 4, cap, spots, stem)
    return img.outline(INK)


def mushroom_pair(cap, spots, stem):
    img = Canvas(16, 16)
    mushroom(img, 5, 15, 3, 3, cap, spots, stem)
    mushroom(img, 11, 15, 5, 3.5, cap, spots, stem)
    return img.outline(INK)


def mossy_stone():
    img = Canvas(16, 16)
    stone(img, 8, 12.5, 5, 3.5, ["1", "2", "3", "4"])
    img.put(5, 9, "g"), img.put(6, 9, "l"), img.put(7, 9, "g")
    return img.outline(INK)


# ------------------------------------------------- an old woodcutters' camp


def boards(window=False):
    """A shed's wall of weathered grey boards, seen behind the play: it tiles
    every way, so a rectangle of it is a wall; with a shuttered window."""
    img = Canvas(16, 16)
    for x in range(16):
        for y in range(16):
            b = x // 4
            k = "2"
            if x % 4 == 0:
                k = "1"
            elif x % 4 == 1 and noise(b, y, 61) > 0.3:
                k = "3"
            elif noise(x, y, 62 + b) > 0.9:
                k = "1"
            img.put(x, y, k)
    for x in (2, 10):
        img.put(x, 3, "4"), img.put(x, 12, "4")
    if window:
        fill(img, box(3, 4, 12, 12), "b")
        fill(img, box(4, 5, 11, 11), "0")
        fill(img, box(4, 5, 7, 11), "1")
        img.line(4, 8, 11, 8, "b"), img.line(8, 5, 8, 11, "b")
        img.put(5, 6, "3"), img.put(10, 9, "2")
        fill(img, box(2, 13, 13, 13), "B")
    return img


def fence():
    """Two posts and two rails of an old fence (2 x 1 tiles), one rail sagging."""
    img = Canvas(32, 16)
    for x0 in (3, 27):
        shade(img, box(x0, 2, x0 + 2, 15), ["b", "B", "a"])
        img.put(x0 + 1, 1, "B")
    for i, y in enumerate((5, 10)):
        for x in range(0, 32):
            yy = y + (round(1.5 * math.sin(math.pi * x / 31)) if i == 1 else 0)
            img.put(x, yy, "B"), img.put(x, yy + 1, "b")
            if x % 7 == 2:
                img.put(x, yy, "a")
    img.put(15, 14, "g"), img.put(16, 13, "l"), img.put(17, 14, "g")
    img.outline(INK)
    return img


def fire_pit():
    """The camp's fire, long cold: charred logs leant together over the ash in
    a ring of stones, one ember left, a thread of smoke."""
    img = Canvas(16, 16)
    fill(img, ellipse(8, 12.5, 5.5, 1.5), "3")
    for x0, x1 in ((3, 8), (12, 8)):
        pts = poly([(x0 - 1, 13), (x0 + 1, 13), (x1 + 1, 5), (x1 - 1, 5)])
        fill(img, pts, "0")
        for x, y in pts:
            if (x + y) % 4 == 0:
                img.put(x, y, "b")
    img.put(7, 10, "r"), img.put(8, 10, "o"), img.put(9, 10, "r"), img.put(8, 9, "y")
    for cx in (2.5, 8, 13.5):
        stone(img, cx, 13.5, 2.6, 2.2, ["1", "2", "3", "4"])
    for x in (5, 10):
        img.line(x, 12, x, 15, INK)
    smoke = ((8, 3), (9, 2), (9, 1), (8, 0))
    img.outline(INK)
    for x, y in smoke:
        img.put(x, y, "4")
    return img


def woodpile():
    """Split logs stacked by a shed, their cut ends out."""
    img = Canvas(16, 16)
    for cx, cy in ((4, 13), (8, 13), (12, 13), (6, 9.5), (10, 9.5), (8, 6)):
        fill(img, ellipse(cx, cy, 2.2, 2), "B")
        for x, y in ellipse(cx, cy, 1.4, 1.2):
            img.put(x, y, "n")
        img.put(int(cx), int(cy), "a")
    img.outline(INK)
    return img


def chopping_block():
    """A stump cut flat for splitting wood, an axe left in it."""
    img = Canvas(16, 16)
    shade(img, box(2, 10, 13, 15), ["b", "B", "a"])
    fill(img, ellipse(7.5, 10, 5.5, 1.6), "n")
    img.put(5, 10, "a"), img.put(10, 10, "a"), img.put(7, 11, "a")
    img.line(9, 8, 14, 1, "B"), img.line(10, 8, 15, 1, "b")
    fill(img, poly([(4, 6), (10, 6), (10, 10), (5, 10)]), "3")
    img.line(4, 6, 9, 6, "4"), img.line(4, 6, 5, 10, "4"), img.put(5, 7, "w")
    img.outline(INK)
    return img


def barrel():
    img = Canvas(16, 16)
    shade(img, box(4, 4, 11, 15) | box(3, 7, 12, 12), ["b", "B", "a"])
    for y in (6, 13):
        img.line(3 if y == 6 else 3, y, 12, y, "2")
    for x in (6, 9):
        img.line(x, 4, x, 15, "b")
    fill(img, box(4, 4, 11, 4), "a")
    img.outline(INK)
    return img


def lantern():
    """A lantern hung from a hook, its glass sooty, a low flame."""
    img = Canvas(16, 16)
    img.line(7, 0, 7, 3, "2"), img.line(8, 0, 8, 3, "1")
    fill(img, box(5, 4, 10, 5), "2")
    fill(img, box(5, 6, 10, 11), "1")
    fill(img, box(7, 8, 8, 10), "o"), img.put(7, 8, "y")
    img.line(5, 6, 5, 11, "3"), img.line(10, 6, 10, 11, "2")
    fill(img, box(4, 12, 11, 12), "2")
    return hang_clear(img.outline(INK))


def forest_tileset():
    ground = forest_ground()
    rock = forest_rock()
    return world_tileset(
        "ts_forest", ["The forest: dark earth under grass and moss, mossy boulders, thorny",
                      "brambles, a pond; oaks, pines, logs, mushrooms and ferns."], "u",
        ["bg_forest_sky -216", "bg_forest_hills -150", "bg_forest_trees -118", "bg_forest_near -136"],
        materials((ground, [variant_root, variant_stone, variant_pebbles], [variant_flowers, variant_moss]),
                  (rock, [variant_crack, variant_stone, variant_moss], [variant_moss, variant_crack]),
                  forest_mud(rock))
        + pieces(water(["u", "T"], "c", "w", ["C", "c"], 4), deep("N", "u", "c", "u", 5),
                 quicksand("b", "F", "g", "B", film=("T", "C", "F")), belts(["1", "2", "3"], ["1", "B"], "y"),
                 hazard=brambles(["b", "B"], "4", "w", "F", "r"), planks=plank_tiles(moss="g")),
        [("fern", "plant_1", swaying(fern())),
         ("tall_grass", "plant_2", swaying(tall_grass())),
         ("fireflies", "glow_1", strip(fireflies)),
         ("glowing_mushrooms", "glow_2",
          strip(lambda f: glow_shrooms(["g", "l", "L"], "Y", ["4", "5"], "L", f))),
         ("oak", "big_1", oak()),
         ("pine", "big_2", pine()),
         ("sign", "tall_1", sign(["b", "B", "a"], "b", "b")),
         ("sapling", "tall_2", sapling()),
         ("toadstool", "tall_3", toadstool()),
         ("stump", "tall_4", stump()),
         ("log", "wide_1", log(["b", "B", "a"], "n", "a", ["F", "g"])),
         ("bush", "wide_2", bush("r")),
         ("mossy_rock", "wide_3", mossy_rock()),
         ("vine", "hang_1", vine(14, ["F", "g", "l"], "g", seed=0)),
         ("flowering_vine", "hang_2", vine(16, ["F", "g", "l"], "g", ["p", "Y"], seed=2)),
         ("roots", "hang_3", roots("B", "b")),
         ("mushroom", "small_1", one_mushroom(["m", "r", "o"], "w", ["4", "5"])),
         ("mushrooms", "small_2", mushroom_pair(["b", "B", "a"], "n", ["4", "5"])),
         ("flower", "small_3", flower("p", "y")),
         ("stone", "small_4", mossy_stone()),
         ("acorn", "small_5", acorn()),
         ("leaves", "small_6", leaves()),
         ("snail", "small_7", snail()),
         ("bluebell", "small_8", flower("u", "C")),
         ("fence", "wide_4", fence()),
         ("lantern", "hang_4", lantern()),
         ("boards", "small_9", boards()),
         ("shed_window", "small_10", boards(window=True)),
         ("fire_pit", "small_11", fire_pit()),
         ("woodpile", "small_12", woodpile()),
         ("chopping_block", "small_13", chopping_block()),
         ("barrel", "small_14", barrel())])


def roots(light, dark, tip=None):
    img = Canvas(16, 16)
    for x0, ln, s in ((4, 12, 1), (9, 15, -1), (12, 8, 1)):
        for y in range(ln):
            x = x0 + round(math.sin(y * 0.5 + x0) * 1.2)
            img.put(x, y, light if y < ln - 3 else dark)
            if y < 5:
                img.put(x + s, y, dark)
            if y == ln // 2:
                img.put(x + s, y + 1, dark), img.put(x + 2 * s, y + 2, dark)
        if tip:
            img.put(x, ln, tip)
    return hang_clear(img.outline(INK))


# ---------------------------------------------------------- the backgrounds


def forest_backgrounds():
    out = []
    # The rooms' colour above the strip is its top row's blue, and the blue
    # thins out slowly, so a camera climbing past the strip sees no edge.
    sky = sky_strip(16, 208, [(0, "u"), (16, "u"), (100, "c"), (150, "c"), (200, "C")])
    out.append(("bg_forest_sky", ["The forest's sky: deep blue overhead, as the rooms' colour above it,",
                                  "fading to pale behind the hills. Tiled across."], sky))

    w = 384
    hills = Canvas(w, 96)
    h1 = ridge(w, 40, [(10, 1, 0.3), (6, 3, 1.1), (3, 7, 2.0)])
    for x in range(w):
        for y in range(96):
            bump = 1.5 * math.sin(2 * math.pi * x / 12) + 1.2 * math.sin(2 * math.pi * x * 55 / w + 1)
            if y >= h1[x] + bump:
                k = "T"
                if y < h1[x] + bump + 2:
                    k = "C" if (x + y) % 3 else "c"
                elif y < h1[x] + bump + 6 and mix(x, y, 0.4):
                    k = "c"
                hills.px[y][x] = k
    h2 = ridge(w, 62, [(8, 2, 2.2), (5, 5, 0.4), (2, 11, 1.3)])
    for x in range(w):
        for y in range(96):
            bump = 2 * abs(math.sin(math.pi * x / 8))
            if y >= h2[x] - bump:
                k = "g" if y > h2[x] - bump + 1 else "T"
                if y > 80 and mix(x, y, (y - 80) / 16):
                    k = "F"
                hills.px[y][x] = k
    out.append(("bg_forest_hills", ["Far hills under their woods, hazy with distance; tiled across."], hills))

    trees = Canvas(w, 128)
    for x in range(w):
        for y in range(96, 128):
            trees.px[y][x] = "F"
    # a row of smaller crowns further off, then the nearer ones on their trunks
    for row, (count, size, y0, ramp) in enumerate(((16, 0.55, 62, ("F", "F", "g")),
                                                   (12, 1.0, 30, ("F", "g", "l")))):
        for i in range(count):
            cx = i * (w // count) + int(noise(i, 0, 3 + row) * 12)
            top = y0 + int(noise(i, 1, 3 + row) * 24)
            for y in range(top + int(14 * size), 128):
                for dx in range(-int(3 * size), int(3 * size) + 1):
                    trees.wput(cx + dx, y, "F" if dx < int(2 * size) else "1")
            for (ox, oy, rx, ry) in ((0, 0, 16, 14), (-11, 10, 11, 10), (11, 10, 11, 10), (0, 14, 14, 10)):
                ox, oy, rx, ry = ox * size, oy * size, rx * size, ry * size
                for yy in range(int(top + oy - ry), int(top + oy + ry) + 1):
                    for xx in range(int(cx + ox - rx), int(cx + ox + rx) + 1):
                        dx, dy = (xx + 0.5 - cx - ox) / rx, (yy + 0.5 - top - oy) / ry
                        if dx * dx + dy * dy > 1 or yy < 0 or yy >= 128:
                            continue
                        lit = -(dx * 0.6 + dy * 0.8)
                        k = ramp[1] if lit > -0.3 else ramp[0]
                        if lit > 0.55 and mix(xx, yy, 0.6):
                            k = ramp[2]
                        trees.wput(xx, yy, k)
    out.append(("bg_forest_trees", ["The wood behind the play: round crowns on dark trunks, smaller ones",
                                     "further off, the forest's shade below them. Tiled across."], trees))

    near = Canvas(w, 176)
    for i in range(5):
        cx = i * 77 + int(noise(i, 0, 8) * 24)
        wd = 5 + int(noise(i, 1, 8) * 5)
        crown = 20 + int(noise(i, 2, 8) * 16)
        for y in range(crown, 176):
            flare = max(0, (y - 140) / 4)
            for dx in range(-int(wd + flare), int(wd + flare) + 1):
                k = "b"
                if dx < -wd + 2:
                    k = "B" if mix(cx + dx, y, 0.45) else "b"
                if dx > wd - 3:
                    k = "1"
                # bark: long grooves broken here and there
                if (dx + i) % 3 == 0 and noise(dx + 40 * i, y // 6, 9) > 0.3 and abs(dx) < wd:
                    k = "1" if dx > -wd + 2 else "b"
                near.wput(cx + dx, y, k)
        blobs = [(cx, crown - 4, 26, 18), (cx - 22, crown + 6, 16, 12), (cx + 22, crown + 4, 16, 12)]
        for bx, by, rx, ry in blobs:
            for yy in range(int(by - ry), int(by + ry) + 1):
                for xx in range(int(bx - rx), int(bx + rx) + 1):
                    dx, dy = (xx + 0.5 - bx) / rx, (yy + 0.5 - by) / ry
                    r = dx * dx + dy * dy
                    edge = 0.12 * math.sin(xx * 1.3) * math.cos(yy * 0.9)
                    if r > 1 + edge or yy < 0:
                        continue
                    lit = -(dx * 0.6 + dy * 0.8)
                    k = "F"
                    # clumps of leaves: small lit crescents, thicker toward the light
                    clump = noise((xx % w) // 3, yy // 2, 77) > 0.78 and (xx + yy) % 2 == 0
                    if lit > 0.55 and mix(xx, yy, 0.5):
                        k = "g"
                    elif clump and lit > -0.2:
                        k = "g"
                    if lit < -0.5:
                        k = "1" if mix(xx, yy, 0.5) else "F"
                    near.wput(xx, yy, k)
    for x in range(w):
        g = 136 + 4 * math.sin(2 * math.pi * x / 48) + 3 * math.sin(2 * math.pi * x * 18 / w + 1)
        for y in range(176):
            if y >= g:
                k = "F"
                if y < g + 2:
                    k = "g"
                if y > g + 8 and mix(x, y, min(1, (y - g - 8) / 16)):
                    k = "1"
                near.px[y][x] = k
        # ferns and grass at the foot of the trunks
        if noise(x, 0, 13) > 0.6:
            hgt = int(3 + noise(x, 1, 13) * 7)
            for y in range(int(g) - hgt, int(g)):
                near.px[y][x] = "g" if (x + y) % 3 else "F"
    out.append(("bg_forest_near", ["Great trunks just behind the play under their dark crowns, and the",
                                    "undergrowth at their feet going on down for the pits. Tiled across."],
                near))
    return out


def tilesets():
    return [forest_tileset(), forest_cave_tileset()]


def backgrounds():
    return credited(forest_backgrounds() + forest_cave_backgrounds())


# ------------------------------------------------------- the forest's caves

ROOT_COLUMNS = {2: 5, 3: 3, 9: 6, 13: 4}


def cave_earth():
    def tex(img):
        clods(img, "1", "0", "b", 17, 9)
        for i in range(10):
            x, y = int(noise(i, 3, 18) * 16), int(noise(i, 4, 18) * 16)
            img.px[y][x] = "b"
            img.px[y][(x + 1) % 16] = "b"
        for x in range(16):
            y = int(5 + 2 * math.sin(2 * math.pi * x / 16 + 2))
            if x % 7 != 3:
                img.px[y][x] = "b"
                img.px[(y + 1) % 16][x] = "0"

    f = tile_pattern(tex)

    def top(d, x, y):
        if d == 1:
            return "a" if noise(x % 16, 1, 8) > 0.7 else "B"
        if d == 2:
            return "B" if noise(x % 16, 2, 8) > 0.45 else "b"
        if d == 3:
            return "b"
        if d == 4 and noise(x % 16, 3, 8) > 0.4:
            return "b"
        return None

    def side(d, x, y, east):
        if d == 1:
            return INK
        if d == 2 and not east:
            return "b" if noise(x, y % 16, 5) > 0.5 else None
        return None

    def bottom(d, x, y):
        # roots coming through the ceiling
        ln = ROOT_COLUMNS.get(x % 16)
        if ln and d <= ln:
            return "a" if d == ln - 1 and x % 2 else "B"
        if ln is None and (x - 1) % 16 in ROOT_COLUMNS and d <= ROOT_COLUMNS[(x - 1) % 16] - 1:
            return "b"
        if d == 1:
            return INK
        return None

    return Material(f, top, side, bottom)


def cave_stone():
    def tex(img):
        cobbles(img, [(4, 2), (12, 6), (5, 10), (13, 14)], "0", "1", "2", "0", 7)
        for x, y in ((6, 1), (13, 5), (3, 9)):
            img.px[y][x] = "3"
        for x, y in ((9, 12), (1, 5)):
            img.px[y][x] = "T"

    f = tile_pattern(tex)

    def top(d, x, y):
        if d == 1:
            return "g" if noise(x % 16, 1, 43) > 0.5 else "F"
        if d == 2 and noise(x % 16, 2, 43) > 0.4:
            return "F"
        if d == 2 and noise(x % 16, 3, 43) > 0.85:
            return "T"
        return None

    return Material(f, top, rim(INK), rim(INK))


def giant_glow_mushroom():
    img = Canvas(48, 64)
    stem = poly([(20, 64), (22, 30), (27, 30), (30, 64)])
    shade(img, stem, ["3", "4", "5"])
    for y in range(36, 62, 6):
        img.put(24, y, "3"), img.put(25, y + 2, "3")
    capp = {(x, y) for x, y in ellipse(24, 30, 22, 20) if y <= 30}
    shade(img, capp, ["u", "T", "c", "C"])
    fill(img, box(4, 29, 44, 31), "N")
    for x in range(6, 43, 3):
        img.put(x, 32, "T"), img.put(x, 33, "C" if x % 2 else "T")
    for x, y in ((12, 20), (22, 14), (32, 19), (18, 24), (36, 26), (28, 24), (26, 13)):
        img.put(x, y, "w"), img.put(x + 1, y, "C"), img.put(x, y + 1, "C")
    small = Canvas(48, 64)
    mushroom(small, 8, 63, 6, 5, ["u", "T", "c"], "w", ["3", "4"])
    mushroom(small, 40, 63, 9, 6, ["u", "T", "c"], "w", ["3", "4"])
    img.blit(small, 0, 0)
    img.outline(INK)
    return img


def root_pillar():
    img = Canvas(48, 64)
    body = poly([(10, 64), (17, 40), (20, 0), (28, 0), (31, 40), (38, 64)])
    shade(img, body, ["1", "b", "B"])
    for i, x0 in enumerate((16, 22, 27, 31)):
        for y in range(0, 64):
            x = x0 + round(2 * math.sin(y * 0.15 + i * 2))
            if img.get(x, y):
                img.put(x, y, "B" if (y + i) % 9 else "a")
                img.put(x + 1, y, "b")
    for x0, d in ((12, -1), (36, 1)):
        for t in range(10):
            img.put(x0 + d * t, 54 + t, "B"), img.put(x0 + d * t, 55 + t, "b")
    for x, y in ((19, 30), (29, 46), (23, 58)):
        img.put(x, y, "T"), img.put(x + 1, y, "C")
    img.outline(INK)
    return img


def tall_glow_mushroom():
    img = Canvas(16, 32)
    mushroom(img, 8, 31, 14, 7, ["v", "V", "i", "p"], "p", ["3", "4"])
    mushroom(img, 3, 31, 4, 3, ["v", "V", "i"], None, ["3", "4"])
    img.outline(INK)
    return img


def glowworms(f):
    img = Canvas(16, 16)
    for i, (x, ln) in enumerate(((3, 9), (7, 13), (11, 7), (14, 11))):
        for y in range(ln):
            if y % 2 == 0:
                img.put(x, y, "4" if y < ln - 1 else "C")
        on = (f + i) % 4 != 0
        img.put(x, ln, "w" if on else "C")
        glow_halo(img, x + 0.5, ln + 0.5, 2.5 if on else 1.5, "T", f)
    return img


def cave_moss():
    img = Canvas(16, 16)
    for x0, h in ((4, 5), (6, 8), (8, 6), (10, 9), (12, 4)):
        for y in range(16 - h, 16):
            img.put(x0 + (1 if y < 12 else 0), y, "g" if y % 2 else "F")
        img.put(x0 + 1, 16 - h, "L")
    return img.outline(INK)


def forest_cave_tileset():
    ground = cave_earth()
    rock = cave_stone()
    pale_fern = fern().recolour({"g": "T", "l": "C", "F": "u", "L": "w"})
    return world_tileset(
        "ts_forest_cave", ["The forest's caves: dark earth with roots through the ceiling, black",
                           "stone under glowing lichen, pools; giant glowing mushrooms."], "0",
        ["bg_forest_cave_far 0 repeaty", "bg_forest_cave_near -180"],
        materials((ground, [variant_pebbles, variant_stone, variant_root], [variant_pebbles, variant_root]),
                  (rock, [variant_crack, variant_pebbles, variant_stone], [variant_crack, variant_pebbles]),
                  forest_mud(rock))
        + pieces(water(["N", "u"], "T", "C", ["c", "T"], 6), deep("v", "V", "i", "N", 7),
                 quicksand("1", "b", "B", "b"), belts(["1", "2", "3"], ["1", "B"], "y"),
                 hazard=brambles(["b", "B"], "4", "w", "0", "V")),
        [("fern", "plant_1", swaying(pale_fern)),
         ("moss", "plant_2", swaying(cave_moss())),
         ("glowing_mushrooms", "glow_1",
          strip(lambda f: glow_shrooms(["u", "T", "c"], "C", ["3", "4"], "T", f))),
         ("fireflies", "glow_2", strip(fireflies)),
         ("giant_mushroom", "big_1", giant_glow_mushroom()),
         ("root_pillar", "big_2", root_pillar()),
         ("sign", "tall_1", sign(["b", "B", "a"], "b", "b")),
         ("tall_mushroom", "tall_2", tall_glow_mushroom()),
         ("bones", "wide_1", bones(["4", "5"], "3")),
         ("rocks", "wide_2", rock_pile(["0", "1", "2", "3"])),
         ("roots", "hang_1", roots("B", "b")),
         ("glowing_root", "hang_2", roots("B", "b", "C")),
         ("stalactite", "hang_3",
          stalactite([(2, 0), (14, 0), (10, 7), (8, 15), (6, 7)], ["1", "b", "B"], (8, 14, "T"))),
         ("glowworms", "hang_4", glowworms(1)),
         ("mushrooms", "small_1", mushroom_pair(["u", "T", "c"], "w", ["3", "4"])),
         ("violet_mushroom", "small_2", one_mushroom(["v", "V", "i"], "p", ["3", "4"])),
         ("stone", "small_3", lone_stone(["0", "1", "2", "3"])),
         ("pebbles", "small_4", pebbles(["1", "2", "3"])),
         ("crystal", "small_5", crystal("l", "L", "g", 9)),
         ("skull", "small_6", skull(["4", "5"], "3"))])


def forest_cave_backgrounds():
    far = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            v = math.sin(2 * math.pi * (x / 64 * 2 + y / 64)) + math.sin(2 * math.pi * (y / 64 * 3 - x / 64)) * 0.7
            far.px[y][x] = "1" if v > 0.9 and mix(x, y, 0.5) else "0"
    for i, x0 in enumerate((9, 30, 51)):
        for y in range(64):
            x = x0 + round(3 * math.sin(2 * math.pi * y / 64 + i))
            far.px[y][x % 64] = "b" if (y // 4 + i) % 5 else "1"
            if y % 16 == i * 3:
                for t in range(1, 5):
                    far.px[(y + t) % 64][(x + t * (1 if i % 2 else -1)) % 64] = "b"
    for x, y in ((20, 12), (44, 40), (5, 50), (58, 20)):
        far.px[y][x] = "T"
    near = Canvas(384, 216)
    for x in range(384):
        top = 26 + 10 * math.sin(2 * math.pi * x / 384 * 3) + 5 * math.sin(2 * math.pi * x / 384 * 11 + 1) \
            + 3 * math.sin(2 * math.pi * x / 384 * 23)
        bottom = 190 + 8 * math.sin(2 * math.pi * x / 384 * 2 + 2) + 4 * math.sin(2 * math.pi * x / 384 * 13)
        for y in range(216):
            if y < top or y > bottom:
                edge = min(abs(y - top), abs(y - bottom))
                near.px[y][x] = "2" if edge < 2 and y < top else ("1" if edge < 6 else "1")
                if edge >= 6 and mix(x, y, 0.5):
                    near.px[y][x] = "0"
        # hanging roots from the ceiling
        if x % 23 in (0, 1) or x % 37 == 5:
            ln = int(12 + noise(x // 4, 0, 3) * 30)
            for y in range(int(top), int(top) + ln):
                near.px[y][x] = "b" if y < top + ln - 2 else "B"
    for x in range(0, 384, 29):
        near.px[int(24 + noise(x, 0, 1) * 8)][x] = "T"
    return [("bg_forest_cave_far", ["The forest cave's far wall: black earth with roots running through it,",
                                    "tiled across and down."], far),
            ("bg_forest_cave_near", ["Earth nearer the play: a ragged ceiling with roots hanging, a ragged",
                                     "floor. Tiled across."], near)]
