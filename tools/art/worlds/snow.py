"""The snow world: frozen earth under snow caps, ice blocks, glossy ice on
the sliding slopes, cold water, slush, beds of ice shards, snowy pines and
snowmen; and its caves of blue ice and crystals."""
import math

from drawing import INK, Canvas, box, ellipse, fill, mix, noise, poly, shade, strip

from .kit import (Material, belts, bones, canopy, clods, cobbles, credited, crystal, deep, frames, glow_halo,
                  hang_clear, ladder_tiles, log, materials, pebbles, pieces, plank_tiles, ridge, rim, sign,
                  skull, sky_strip, stalactite, stone, swaying, tile_pattern, variant_stone, water,
                  world_tileset)
from .desert import whirl
from .forest import pine


# -------------------------------------------------------------- materials


def snow_depth(x):
    # lumps: two broad swells across the tile, a little noise on them
    return 5 + round(1.2 * math.sin(2 * math.pi * (x % 16) / 16 * 2 + 0.7) + noise(x % 16, 0, 71))


def snow_cap(d, x, y, under=("3", "2")):
    """Snow lying on a top: white, blue-grey in its own shade, a lumpy lower
    edge; under is the shadow it casts on what it lies on."""
    s = snow_depth(x)
    if d == 1:
        return "w"
    if d == 2:
        return "w"
    if d == 3:
        return "w" if noise(x % 16, 1, 71) > 0.45 else "5"
    if d < s - 1:
        return "5"
    if d == s - 1:
        return "4"
    if d == s:
        return under[0]
    if d == s + 1 and noise(x % 16, 2, 71) > 0.4:
        return under[1]
    return None


def frozen_earth():
    def tex(img):
        clods(img, "b", "1", "B", 23, 8)
        for i in range(7):  # frost in the earth
            x, y = int(noise(i, 0, 24) * 16), int(noise(i, 1, 24) * 16)
            img.px[y][x] = "4"
        for x in range(16):
            y = int(11 + 1.5 * math.sin(2 * math.pi * x / 16 + 1))
            if x % 6:
                img.px[y][x] = "2"
    f = tile_pattern(tex)

    def top(d, x, y):
        return snow_cap(d, x, y, ("1", "1"))

    def side(d, x, y, east):
        if d == 1:
            return "1"
        if d == 2 and not east and noise(x, y % 16, 25) > 0.5:
            return "4"
        if d == 2 and east:
            return "1" if noise(x, y % 16, 26) > 0.5 else None
        return None

    def bottom(d, x, y):
        if d == 1:
            return "1"
        if d == 2 and x % 16 in (3, 4, 11):  # frost hanging from the underside
            return "4"
        return None

    return Material(f, top, side, bottom)


def ice_blocks():
    def tex(img):
        for y in range(16):
            for x in range(16):
                k = "c"
                if x == 0 or y == 0:
                    k = "C"
                elif x == 15 or y == 15:
                    k = "u"
                elif (x + y) in (9, 10) and 3 < x < 12:
                    k = "C"
                elif (x + y) == 20 and 6 < x < 14:
                    k = "C"
                elif mix(x, y, 0.15) and y > 8:
                    k = "T"
                img.px[y][x] = k
        img.px[1][1] = img.px[1][2] = img.px[2][1] = "w"
        img.px[12][4] = img.px[5][11] = "C"
    f = tile_pattern(tex)

    def top(d, x, y):
        if d == 1:
            return "w"
        if d == 2:
            return "5" if noise(x % 16, 1, 27) > 0.4 else None
        return None

    return Material(f, top, rim(INK), rim(INK, "N"))


def glossy_ice(rock, deep_key="u"):
    """The sliding slopes: a sheet of glossy ice over the blocks, long glints
    along the slope."""

    def top(d, x, y):
        if d == 1:
            return "w"
        if d == 2:
            return "C"
        if d <= 6:
            return "w" if (x + y) % 9 == 0 and d < 5 else ("C" if (x + y) % 9 == 1 else "c")
        if d == 7:
            return deep_key
        return None

    return Material(rock.fill, top, rock.side, rock.bottom)


def variant_frost(img):
    for x, y in ((4, 5), (10, 9), (7, 12)):
        img.put(x, y, "5"), img.put(x - 1, y, "4"), img.put(x + 1, y, "4"), img.put(x, y - 1, "4"), img.put(x, y + 1, "4")


def variant_root(img):
    for x in range(3, 13):
        y = 7 + round(math.sin(x * 0.9) * 1.5)
        img.put(x, y, "1"), img.put(x, y - 1, "B" if x % 3 else "4")


def variant_prints(img):
    for x, y in ((4, 2), (9, 3)):
        img.put(x, y, "4"), img.put(x + 1, y, "4"), img.put(x, y + 1, "5")


def variant_twig(img):
    img.line(4, 3, 11, 2, "B"), img.put(8, 1, "B"), img.put(11, 1, "r")


def variant_bubbles(img):
    for x, y in ((5, 6), (9, 10), (11, 5)):
        img.put(x, y, "C"), img.put(x + 1, y + 1, "u")


def variant_crack(img):
    img.line(4, 4, 8, 8, "u"), img.line(8, 8, 12, 7, "u"), img.line(8, 8, 7, 12, "u")
    img.line(5, 4, 9, 8, "C")


def variant_fish(img):
    shade(img, ellipse(8, 8, 3, 1.6), ["u", "c", "C"])
    img.put(11, 7, "u"), img.put(11, 9, "u"), img.put(6, 8, INK)


def ice_shards(ice, tip, dark):
    """hazard_top and hazard: jagged ice shards packed together, sharp ones
    standing up; glints run over them."""

    def frame(img, f, top):
        y0 = 6 if top else 0
        for y in range(y0, 16):
            for x in range(16):
                img.put(x, y, dark)
        shards = [(1, 9, 3), (5, 5, 3), (9, 8, 3), (13, 4, 3), (3, 15, 3), (11, 14, 3), (7, 12, 2),
                  (15, 11, 2)]
        if top:
            shards = [(2, 1, 3), (7, 3, 3), (12, 0, 3), (4, 8, 3), (10, 9, 3), (15, 6, 2), (0, 7, 2)]
        for i, (cx, ty, w) in enumerate(shards):
            for y in range(ty, 16):
                half = min(w, (y - ty) * 0.6 + 0.2)
                for x in range(int(cx - half), int(math.ceil(cx + half)) + 1):
                    if abs(x + 0.5 - cx - 0.5) > half:
                        continue
                    k = ice[1] if x <= cx else ice[0]
                    if x == cx and y < ty + 3:
                        k = ice[2]
                    xx = x % 16 if not top else x
                    img.put(xx, y, k)
            img.put(cx, ty, tip if (f + i) % 4 else ice[2])
        g = [(5, 9), (9, 12), (13, 8), (2, 13)][f]
        img.put(g[0], g[1], "w")
        if top:
            o = img.copy()
            o.outline(INK)
            img.px = o.px

    return frames(lambda img, f: frame(img, f, True)), frames(lambda img, f: frame(img, f, False))


# ------------------------------------------------------------ decorations


def bare_tree():
    img = Canvas(48, 64)
    trunk = poly([(20, 64), (22, 30), (26, 30), (29, 64)])
    shade(img, trunk, ["1", "b", "B"])
    branches = [((24, 34), (10, 18)), ((24, 30), (36, 12)), ((23, 40), (8, 32)), ((25, 38), (41, 28)),
                ((14, 22), (8, 10)), ((34, 15), (40, 6)), ((24, 31), (24, 6)), ((30, 22), (38, 20))]
    for (x0, y0), (x1, y1) in branches:
        img.line(x0, y0, x1, y1, "b")
        img.line(x0 + 1, y0, x1 + 1, y1, "1")
    for (x0, y0), (x1, y1) in branches:  # snow along the branches' tops
        n = int(max(abs(x1 - x0), abs(y1 - y0)))
        for i in range(n):
            t = i / max(1, n)
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            if i % 2 == 0:
                img.put(x, y - 1, "w")
    for x in range(21, 28):
        img.put(x, 29, "w"), img.put(x, 30, "5")
    img.outline(INK)
    return img


def snowman():
    img = Canvas(16, 32)
    for cx, cy, r in ((8, 25, 6.5), (8, 15, 4.8), (8, 8, 3.8)):
        shade(img, ellipse(cx, cy, r, r), ["3", "4", "5", "w"])
    img.put(7, 7, INK), img.put(10, 7, INK)
    img.put(9, 9, "o"), img.put(10, 9, "o"), img.put(11, 10, "o")
    fill(img, box(4, 11, 12, 12), "r")
    fill(img, box(9, 12, 10, 15), "m")
    for y in (15, 18, 22):
        img.put(8, y, INK)
    fill(img, box(5, 3, 11, 4), "1")
    fill(img, box(6, 0, 10, 3), "1")
    img.put(6, 1, "2")
    img.line(3, 15, 0, 11, "b"), img.line(13, 15, 15, 12, "b")
    img.outline(INK)
    return img


def small_pine():
    img = Canvas(16, 32)
    fill(img, box(7, 26, 8, 31), "b")
    for top, bot, half in ((2, 13, 4), (8, 20, 6), (14, 27, 7.5)):
        pts = poly([(8, top), (8 - half, bot), (8 + half, bot)])
        for x, y in pts:
            img.put(x, y, "g" if x < 8 else "F")
        for x, y in pts:
            if (x, y - 2) not in pts:
                img.put(x, y, "w" if x < 8 else "5")
    img.outline(INK)
    return img


def ice_pillar():
    img = Canvas(16, 32)
    pts = poly([(3, 31), (4, 10), (8, 2), (12, 9), (13, 31)])
    for x, y in pts:
        img.put(x, y, "C" if x < 7 else ("c" if x < 11 else "u"))
    for y in range(6, 30, 5):
        img.put(6, y, "w"), img.put(7, y + 1, "w")
    img.line(9, 12, 11, 18, "u")
    img.outline(INK)
    return img


def snowy_rock():
    img = Canvas(32, 16)
    pts = ellipse(15, 11, 12, 7) | box(4, 12, 27, 15)
    shade(img, pts, ["1", "2", "3", "4"])
    for x, y in list(pts):
        if (x, y - 3) not in pts and y < 12:
            img.put(x, y, "w" if x < 18 else "5")
    img.outline(INK)
    return img


def ice_block_deco():
    img = Canvas(32, 16)
    for x0, y0, s in ((3, 4, 12), (15, 7, 9), (24, 10, 6)):
        pts = box(x0, y0, x0 + s - 1, 15)
        for x, y in pts:
            k = "c"
            if x == x0 or y == y0:
                k = "C"
            if x == x0 + s - 1:
                k = "u"
            img.put(x, y, k)
        img.put(x0 + 1, y0 + 1, "w"), img.put(x0 + 2, y0 + 1, "w")
        img.line(x0 + 3, y0 + 5, x0 + s - 4, y0 + 2, "C")
    img.outline(INK)
    return img


def sled():
    img = Canvas(32, 16)
    shade(img, box(6, 7, 27, 10), ["b", "B", "a"])
    for x in (9, 23):
        fill(img, box(x, 11, x + 1, 13), "2")
    img.line(4, 14, 28, 14, "3"), img.line(28, 14, 30, 11, "3"), img.line(4, 13, 28, 13, "4")
    for x in range(6, 28):
        img.put(x, 6, "w" if noise(x, 0, 5) > 0.3 else "5")
    img.outline(INK)
    return img


def icicles(lengths):
    img = Canvas(16, 16)
    for x0, ln in lengths:
        for y in range(ln):
            w = max(0, (ln - y) * 2 // ln)
            for dx in range(-w, w + 1):
                img.put(x0 + dx, y, "C" if dx < 0 or w == 0 else ("c" if dx == 0 else "u"))
            if y < ln // 2:
                img.put(x0 - w, y, "w")
    fill(img, box(0, 0, 15, 1), "5")
    fill(img, box(0, 0, 15, 0), "w")
    img.outline(INK)
    return hang_clear(img)


def holly():
    img = Canvas(16, 16)
    fill(img, box(7, 7, 7, 15), "b")
    for cx, cy in ((4, 9), (10, 8), (7, 5)):
        for x, y in ellipse(cx, cy, 3, 1.6):
            img.put(x, y, "g")
        img.put(cx - 1, cy, "F"), img.put(cx + 1, cy - 1, "l")
    img.put(7, 8, "r"), img.put(8, 7, "r"), img.put(6, 7, "r"), img.put(8, 8, "m")
    for x in range(2, 13):
        if img.get(x, 7) or img.get(x, 4):
            img.put(x, 3 if x > 4 and x < 10 else 7, "w")
    img.outline(INK)
    return img


def frosty_grass():
    img = Canvas(16, 16)
    for x0, h, lean in ((3, 8, -2), (5, 11, -1), (7, 13, 0), (9, 10, 1), (11, 12, 2), (13, 7, 2)):
        for t in range(h):
            img.put(x0 + lean * t / h, 15 - t, "g" if t < h // 2 else ("4" if t < h - 2 else "5"))
    img.outline(INK)
    return img


def snow_lantern(f):
    img = Canvas(16, 16)
    fill(img, box(7, 10, 8, 15), "1")
    fill(img, box(5, 3, 10, 9), "1")
    fill(img, box(4, 2, 11, 2), "w")
    fill(img, box(5, 1, 10, 1), "5")
    o = img.copy()
    o.outline(INK)
    glow = ["y", "Y", "y", "o"][f]
    fill(o, box(6, 4, 9, 8), glow)
    fill(o, box(7, 5, 8, 7), "Y" if f != 3 else "y")
    glow_halo(o, 7.5, 6, 7 + (f == 1), "y", f)
    return o


def sparkle(f, ramp=("u", "c", "C")):
    img = Canvas(16, 16)
    shade(img, poly([(4, 16), (6, 8), (8, 5), (10, 8), (12, 16)]), list(ramp))
    img.outline(INK)
    x, y = ((7, 7), (9, 10), (6, 12), (8, 9))[f]
    for dx, dy in ((0, -1), (0, -2), (1, 0), (2, 0), (-1, 0), (-2, 0), (0, 1), (0, 2)):
        img.put(x + dx, y + dy, "C" if abs(dx) + abs(dy) > 1 else "w")
    img.put(x, y, "w")
    glow_halo(img, x + 0.5, y + 0.5, 4, "C", f)
    return img


def snowy_ladder():
    """The wooden ladder with snow on its rungs."""
    tiles = ladder_tiles()
    for img in tiles:
        for y in (4, 12):
            for x in range(4, 12):
                if img.get(x, y) and noise(x, y, 6) > 0.3:
                    img.put(x, y, "w")
    return tiles


def snowy_sign():
    img = sign(["b", "B", "a"], "b", "b")
    for x in range(1, 15):
        if img.get(x, 8) not in (None, INK):
            img.put(x, 8, "w"), img.put(x, 7, "w" if x % 4 else "5")
    return img.outline(INK)


def snowball():
    img = Canvas(16, 16)
    for cx, cy, r in ((5, 13, 3), (11, 13, 3), (8, 9, 2.8)):
        shade(img, ellipse(cx, cy, r, r), ["4", "5", "w"])
    return img.outline(INK)


def snowy_stone():
    img = Canvas(16, 16)
    stone(img, 8, 12.5, 5, 3.5, ["1", "2", "3", "4"])
    for x in range(4, 12):
        img.put(x, 9 + (x in (4, 11)), "w")
    return img.outline(INK)


def pinecone():
    img = Canvas(16, 16)
    pts = ellipse(8, 11, 3, 4.5)
    shade(img, pts, ["b", "B", "a"])
    for y in range(7, 16, 2):
        for x in range(5, 12):
            if (x, y) in pts and (x + y) % 2:
                img.put(x, y, "b")
    img.put(8, 6, "w"), img.put(7, 6, "5")
    return img.outline(INK)


def berries():
    img = Canvas(16, 16)
    canopy(img, [(8, 12, 5, 3.5)], ["F", "g", "l"], 4)
    for x, y in ((5, 11), (8, 10), (11, 12), (7, 13)):
        img.put(x, y, "r")
    for x in range(4, 13):
        img.put(x, 9, "w")
    return img.outline(INK)


def tuft():
    img = Canvas(16, 16)
    for x0, h in ((5, 4), (7, 6), (9, 5), (11, 3)):
        for y in range(16 - h, 16):
            img.put(x0, y, "4" if y < 13 else "g")
        img.put(x0, 15 - h, "w")
    fill(img, box(3, 14, 13, 15), "5")
    return img.outline(INK)


def snow_tileset():
    ground = frozen_earth()
    rock = ice_blocks()
    return world_tileset(
        "ts_snow", ["The snow world: frozen earth under snow caps, ice blocks, glossy ice on",
                    "the sliding slopes, slush, ice shards; snowy pines and snowmen."], "c",
        ["bg_snow_sky -216", "bg_snow_mountains -150", "bg_snow_pines -110", "bg_snow_hills -72",
         "bg_snow_haze -120 hspeed -0.35"],
        materials((ground, [variant_stone, variant_frost, variant_root], [variant_prints, variant_twig]),
                  (rock, [variant_bubbles, variant_crack, variant_fish], [variant_bubbles, variant_crack]),
                  glossy_ice(rock))
        + pieces(water(["u", "c"], "C", "w", ["w", "C"], 12), deep("N", "u", "C", "u", 13),
                 whirl("3", "2", "4", "4"), belts(["1", "2", "3"], ["1", "2"], "C"),
                 hazard=ice_shards(["u", "c", "C"], "w", "N"), planks=plank_tiles(cap=("w", "5")),
                 ladder=snowy_ladder()),
        [("frosty_grass", "plant_1", swaying(frosty_grass())),
         ("holly", "plant_2", swaying(holly())),
         ("lantern", "glow_1", strip(snow_lantern)),
         ("sparkle", "glow_2", strip(sparkle)),
         ("pine", "big_1", pine(("5", "w"))),
         ("bare_tree", "big_2", bare_tree()),
         ("sign", "tall_1", snowy_sign()),
         ("snowman", "tall_2", snowman()),
         ("small_pine", "tall_3", small_pine()),
         ("ice_pillar", "tall_4", ice_pillar()),
         ("log", "wide_1", log(["b", "B", "a"], "n", "a", ["5", "w"])),
         ("rock", "wide_2", snowy_rock()),
         ("ice_blocks", "wide_3", ice_block_deco()),
         ("sled", "wide_4", sled()),
         ("icicles", "hang_1", icicles([(3, 7), (7, 11), (11, 5), (13, 8)])),
         ("long_icicle", "hang_2", icicles([(8, 15)])),
         ("icicle", "hang_3", icicles([(5, 6), (10, 9)])),
         ("snowball", "small_1", snowball()),
         ("crystal", "small_2", crystal("c", "C", "u", 10)),
         ("stone", "small_3", snowy_stone()),
         ("pebbles", "small_4", pebbles(["2", "3", "4"])),
         ("pinecone", "small_5", pinecone()),
         ("berries", "small_6", berries()),
         ("tuft", "small_7", tuft()),
         ("skull", "small_8", skull(["5", "w"], "4"))])


def snow_backgrounds():
    out = []
    sky = sky_strip(16, 208, [(0, "u"), (50, "c"), (150, "C"), (200, "5")])
    out.append(("bg_snow_sky", ["The snow world's cold sky: blue overhead, frost-white at the horizon.",
                                "Tiled across."], sky))
    w = 384
    mountains = Canvas(w, 112)
    for layer, (base, waves, rock_k, lit_k) in enumerate(((50, [(22, 2, 0.5), (12, 5, 1.9), (5, 11, 0.2)], "4", "5"),
                                                          (70, [(14, 3, 2.6), (8, 7, 1.1), (3, 13, 2.2)], "3", "4"))):
        h = ridge(w, base, waves)
        for x in range(w):
            # sharpen the ridge into peaks
            peak = h[x] - 6 * abs(math.sin(2 * math.pi * x / w * (4 + layer * 2) + layer))
            slope = h[(x + 1) % w] - h[x - 1]
            for y in range(112):
                if y >= peak:
                    d = y - peak
                    k = rock_k
                    snowline = (14 + 6 * math.sin(2 * math.pi * x * 13 / w) if layer == 0
                                else 9 + 4 * math.sin(2 * math.pi * x * 18 / w))
                    if d < snowline:
                        k = "w" if slope >= 0 else lit_k
                        if layer == 1:
                            k = "5" if slope >= 0 else "4"
                    elif slope < 0 and mix(x, y, 0.5):
                        k = "3" if layer == 0 else "2"
                    if layer == 1 and y > 96 and mix(x, y, (y - 96) / 16):
                        k = "3"
                    mountains.px[y][x] = k
    out.append(("bg_snow_mountains", ["Snowy peaks far off, their shaded sides blue-grey; tiled across."], mountains))

    pines = Canvas(w, 128)
    for x in range(w):
        for y in range(100, 128):
            pines.px[y][x] = "2" if y > 104 else "4"
    for row, (count, y0, size, body, snow_k) in enumerate(((20, 70, 0.6, "2", "4"), (13, 52, 1.0, "F", "5"))):
        for i in range(count):
            cx = i * (w // count) + int(noise(i, 0, 17 + row) * 10)
            ht = int((34 + noise(i, 1, 17 + row) * 20) * size)
            base_y = y0 + int(noise(i, 2, 17 + row) * 12) + ht
            for y in range(base_y - ht, min(128, base_y + 40)):
                t = (y - (base_y - ht)) / ht
                half = max(0.5, t * ht * 0.32) if t <= 1 else 1
                for dx in range(-int(half), int(half) + 1):
                    k = body
                    if t <= 1 and (y - (base_y - ht)) % max(3, int(6 * size)) < 2:
                        k = snow_k if dx < half * 0.6 else body
                    if t > 1:
                        k = "1" if row else "2"
                    pines.wput(cx + dx, y, k)
    out.append(("bg_snow_pines", ["A wood of snowy pines behind the play, smaller ones further off;",
                                  "tiled across."], pines))

    hills = Canvas(w, 144)
    h = ridge(w, 64, [(10, 2, 1.0), (6, 3, 0.2), (3, 7, 2.5)])
    for x in range(w):
        slope = h[(x + 1) % w] - h[x - 1]
        for y in range(144):
            if y >= h[x]:
                d = y - h[x]
                k = "5"
                if d < 2:
                    k = "w"
                elif slope > 0.2 and d < 12 and mix(x, y, 0.6):
                    k = "4"
                elif d > 30 and mix(x, y, min(1, (d - 30) / 40)):
                    k = "4"
                hills.px[y][x] = k
    for i, cx in enumerate((50, 170, 290, 350)):
        foot = int(h[cx]) + 4
        ht = 30 + i * 5
        for y in range(foot - ht, foot):
            t = (y - foot + ht) / ht
            half = t * ht * 0.3
            for dx in range(-int(half), int(half) + 1):
                k = "F" if (y % 6) > 1 else ("5" if dx < 0 else "4")
                hills.wput(cx + dx, y, k)
        for y in range(foot, foot + 3):
            hills.wput(cx, y, "b")
    out.append(("bg_snow_hills", ["Snowy hills just behind the play, pines on them; snow on down for the",
                                  "pits. Tiled across."], hills))

    haze = Canvas(w, 96)
    # long streaks of blown snow, thin at their ends, sparse so the hills show
    for i in range(14):
        cx, cy = int(noise(i, 0, 91) * w), 8 + int(noise(i, 1, 91) * 80)
        ln = 30 + int(noise(i, 2, 91) * 60)
        for x in range(cx - ln // 2, cx + ln // 2):
            t = abs(x - cx) / (ln / 2)
            y = cy + round(2 * math.sin(2 * math.pi * (x - cx) / ln))
            if mix(x, y, 0.8 * (1 - t * t)):
                haze.wput(x, y, "w")
            if mix(x + 2, y + 1, 0.35 * (1 - t)):
                haze.wput(x, y + 1, "5")
    out.append(("bg_snow_haze", ["Blown snow drifting in front of the hills (hspeed): the nearest layer,",
                                 "after the four the snow world's slot parallax moves. Tiled across."], haze))
    return out


# ------------------------------------------------------------ the ice caves


def cave_ice():
    def tex(img):
        cobbles(img, [(4, 4), (12, 6), (7, 13)], "0", "N", "u", "N", 3)
        for x, y in ((3, 6), (11, 8), (6, 14)):
            img.px[y][x] = "c"

    f = tile_pattern(tex)

    def top(d, x, y):
        if d == 1:
            return "C" if noise(x % 16, 1, 81) > 0.3 else "w"
        if d == 2:
            return "c"
        if d == 3 and noise(x % 16, 2, 81) > 0.5:
            return "c"
        return None

    def side(d, x, y, east):
        if d == 1:
            return INK
        if d == 2 and not east:
            return "c" if noise(x, y % 16, 82) > 0.5 else None
        return None

    def bottom(d, x, y):
        if d == 1:
            return INK
        if d == 2 and x % 16 in (2, 7, 12):
            return "C"
        return None

    return Material(f, top, side, bottom)


def crystal_rock():
    def tex(img):
        cobbles(img, [(3, 3), (11, 5), (6, 11), (14, 13)], "0", "1", "2", "0", 5)
        for (x0, y0, k, l) in ((3, 3, "V", "i"), (10, 9, "u", "c"), (12, 2, "V", "i")):
            for dy in range(4):
                for dx in range(-(dy // 2), dy // 2 + 1):
                    img.px[(y0 + dy) % 16][(x0 + dx) % 16] = l if dx < 0 or dy == 0 else k
        for x, y in ((6, 12), (1, 9)):
            img.px[y][x] = "3"
    f = tile_pattern(tex)

    def top(d, x, y):
        if d == 1:
            return "C" if noise(x % 16, 1, 83) > 0.5 else "5"
        if d == 2 and noise(x % 16, 2, 83) > 0.4:
            return "4"
        return None

    return Material(f, top, rim(INK), rim(INK))


def crystal_cluster(main, light, dark):
    img = Canvas(48, 64)
    for cx, h, w, lean in ((24, 60, 7, 0), (13, 40, 5, -6), (35, 46, 5, 7), (6, 22, 3, -3), (42, 26, 3, 3),
                           (19, 28, 3, -2), (30, 30, 4, 2)):
        top_x = cx + lean
        pts = poly([(cx - w, 64), (top_x - w * 0.8, 64 - h + w * 2), (top_x, 64 - h), (top_x + w * 0.8, 64 - h + w * 2),
                    (cx + w, 64)])
        for x, y in pts:
            rel = (x + 0.5 - (cx + (top_x - cx) * (64 - y) / h))
            img.put(x, y, light if rel < -w * 0.2 else (main if rel < w * 0.45 else dark))
        img.put(top_x - 1, 64 - h + 3, "w"), img.put(top_x - 1, 64 - h + 4, "w")
    img.outline(INK)
    return img


def ice_stalagmite():
    img = Canvas(48, 64)
    pts = poly([(8, 64), (18, 30), (23, 4), (28, 28), (40, 64)]) | poly([(2, 64), (8, 44), (14, 64)]) | \
        poly([(36, 64), (42, 40), (47, 64)])
    for x, y in pts:
        img.put(x, y, "C" if x < 21 - (64 - y) * 0.05 else ("c" if x < 28 else "u"))
    for y in range(10, 62, 7):
        img.put(20, y, "w"), img.put(21, y + 1, "w")
    for x in range(10, 40):
        if (x, 63) in pts:
            img.put(x, 63, "u")
    img.outline(INK)
    return img


def spire():
    img = Canvas(16, 32)
    shade(img, poly([(4, 32), (6, 12), (8, 1), (10, 12), (12, 32)]), ["v", "V", "i", "p"])
    img.put(7, 6, "w"), img.put(7, 7, "w")
    return img.outline(INK)


def ice_shard():
    img = Canvas(16, 16)
    shade(img, poly([(4, 15), (7, 8), (9, 15)]) | poly([(9, 15), (12, 11), (13, 15)]), ["u", "c", "C"])
    return img.outline(INK)


def snow_lump():
    img = Canvas(16, 16)
    shade(img, ellipse(8, 13, 6, 3), ["4", "5", "w"])
    return img.outline(INK)


def snow_cave_tileset():
    ground = cave_ice()
    rock = crystal_rock()
    frost_fern = frosty_grass().recolour({"g": "u", "4": "c", "5": "C"})
    return world_tileset(
        "ts_snow_cave", ["The snow world's caves: blue ice in its depths, dark rock seamed with",
                         "violet and blue crystals, icicles and ice columns."], "0",
        ["bg_snow_cave_far 0 repeaty", "bg_snow_cave_near -180"],
        materials((ground, [variant_bubbles, variant_crack, variant_fish], [variant_bubbles, variant_crack]),
                  (rock, [variant_crack, variant_stone, variant_frost], [variant_frost, variant_crack]),
                  glossy_ice(rock, "N"))
        + pieces(water(["N", "u"], "c", "C", ["C", "c"], 14), deep("v", "V", "i", "N", 15),
                 whirl("2", "1", "3", "3"), belts(["1", "2", "3"], ["1", "2"], "C"),
                 hazard=ice_shards(["u", "c", "C"], "w", "0"), planks=plank_tiles(cap=("5", "4"))),
        [("frost_fern", "plant_1", swaying(frost_fern)),
         ("frosty_grass", "plant_2", swaying(frosty_grass())),
         ("glowing_crystal", "glow_1", strip(lambda f: sparkle(f, ("v", "V", "i")))),
         ("sparkle", "glow_2", strip(sparkle)),
         ("crystals", "big_1", crystal_cluster("c", "C", "u")),
         ("ice_column", "big_2", ice_stalagmite()),
         ("sign", "tall_1", sign(["b", "B", "a"], "b", "b")),
         ("spire", "tall_2", spire()),
         ("ice_pillar", "tall_3", ice_pillar()),
         ("ice_rocks", "wide_1", ice_block_deco()),
         ("bones", "wide_2", bones(["5", "w"], "4")),
         ("icicles", "hang_1", icicles([(3, 7), (7, 11), (11, 5), (13, 8)])),
         ("long_icicle", "hang_2", icicles([(8, 15)])),
         ("crystal_stalactite", "hang_3",
          stalactite([(3, 0), (13, 0), (9, 7), (8, 15), (7, 7)], ["v", "V", "i"], (7, 3, "w"))),
         ("crystal", "small_1", crystal("c", "C", "u", 10)),
         ("violet_crystal", "small_2", crystal("V", "i", "v", 9)),
         ("shard", "small_3", ice_shard()),
         ("pebbles", "small_4", pebbles(["1", "2", "3"])),
         ("skull", "small_5", skull(["5", "w"], "4")),
         ("snow_lump", "small_6", snow_lump())])


def snow_cave_backgrounds():
    far = Canvas(64, 64)
    # facets of ice: the nearest of a few points, each facet lit by its slant
    pts = [(8, 8), (30, 4), (52, 12), (18, 30), (42, 34), (6, 50), (28, 54), (56, 52)]
    for y in range(64):
        for x in range(64):
            ds = sorted((min(math.hypot(x - px - ox, y - py - oy) for ox in (-64, 0, 64) for oy in (-64, 0, 64)), i)
                        for i, (px, py) in enumerate(pts))
            i = ds[0][1]
            k = ("0", "v", "0", "1", "0", "v", "1", "0")[i]
            if ds[1][0] - ds[0][0] < 1.2:
                k = "N"
            elif k == "v" and mix(x, y, 0.3):
                k = "0"
            far.px[y][x] = k
    near = Canvas(384, 216)
    for x in range(384):
        top = 22 + 8 * math.sin(2 * math.pi * x / 384 * 3) + 4 * math.sin(2 * math.pi * x / 384 * 10)
        bottom = 192 + 6 * math.sin(2 * math.pi * x / 384 * 4 + 1)
        # icicles hanging from the ceiling
        ic = 0
        if x % 19 < 5:
            ic = (5 - abs(x % 19 - 2) * 2) * (2 + noise(x // 19, 0, 9) * 3)
        for y in range(216):
            if y < top + ic or y > bottom:
                k = "N" if mix(x, y, 0.6) else "0"
                edge = (top + ic - y) if y < top + ic else (y - bottom)
                if edge < 2:
                    k = "u" if y > bottom or x % 19 < 2 else "c"
                near.px[y][x] = k
    return [("bg_snow_cave_far", ["The ice caves' far wall: facets of blue and dusk ice, tiled across and",
                                  "down."], far),
            ("bg_snow_cave_near", ["Ice nearer the play: a ceiling hung with icicles, a ragged floor.",
                                   "Tiled across."], near)]


def tilesets():
    return [snow_tileset(), snow_cave_tileset()]


def backgrounds():
    return credited(snow_backgrounds() + snow_cave_backgrounds())
