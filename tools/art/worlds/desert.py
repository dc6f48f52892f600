"""The desert: layered sandstone under drifted sand, red rock, oases,
whirling quicksand, beds of cactus spines, saguaros and ruins; and its mines
of dark sandstone with timber props, lanterns and rails."""
import math

from drawing import INK, Canvas, box, ellipse, fill, mix, noise, poly, shade, strip

from .kit import (Material, belts, bones, cobbles, cobweb, credited, crystal, deep, flame, frames, glow_halo,
                  hang_clear, ladder_tiles, lone_stone, materials, needle_spikes, pebbles, pieces, ridge,
                  rim, sign, skull, sky_strip, stalactite, swaying, tile_pattern, water, world_tileset)


# -------------------------------------------------------------- materials

# The sandstone's layers from the top of a 16 px repeat: each a key and the
# keys speckled into it.
LAYERS = [("n", "a"), ("n", "Y"), ("a", "n"), ("a", "B"), ("s", "n"), ("s", "t"), ("a", "n"), ("B", "a")]
LAYER_ROWS = [0, 0, 0, 1, 1, 1, 2, 2, 3, 4, 4, 4, 5, 6, 6, 7]


def sandstone_tex(layers, rows, seed):
    def tex(img):
        for y in range(16):
            for x in range(16):
                # the bands wave a little, so they read as stone, not stripes
                yy = (y + (1 if math.sin(2 * math.pi * x / 16 + seed) > 0.5 else 0)) % 16
                base, speck = layers[rows[yy]]
                img.px[y][x] = speck if noise(x, y, seed) > 0.85 else base
        for x in range(16):  # a crack through two layers
            if x in (5, 6):
                img.px[9 + (x - 5)][x] = "B"
        img.px[3][12] = img.px[3][13] = "B"
    return tile_pattern(tex)


def desert_ground():
    f = sandstone_tex(LAYERS, LAYER_ROWS, 1)

    def top(d, x, y):
        sand = 4 + int(noise(x % 16, 0, 12) * 2.5)
        if d == 1:
            return "Y" if noise(x % 16, 1, 12) > 0.35 else "n"
        if d < sand:
            return "n" if noise(x % 16, d, 12) > 0.2 else "Y"
        if d == sand:
            return "a"
        return None

    def side(d, x, y, east):
        if d == 1:
            return "B"
        if d == 2:
            return "a" if east else ("n" if noise(x, y % 16, 4) > 0.5 else None)
        return None

    def bottom(d, x, y):
        if d == 1:
            return "B"
        if d == 2:
            return "a"
        return None

    return Material(f, top, side, bottom)


def red_rock():
    def tex(img):
        for y in range(16):
            for x in range(16):
                band = (y + int(1.5 * math.sin(2 * math.pi * x / 16))) % 16
                k = "s" if band < 6 else ("t" if band < 12 else "s")
                if band in (6, 12):
                    k = "m"
                if noise(x, y, 21) > 0.9:
                    k = "S" if k == "s" else "s"
                img.px[y][x] = k
        for y in range(3, 9):  # a vertical crack
            img.px[y][11 + (y > 5)] = "m"
    f = tile_pattern(tex)

    def top(d, x, y):
        if d == 1:
            return "S" if noise(x % 16, 1, 22) > 0.3 else "n"
        if d == 2:
            return "n" if noise(x % 16, 2, 22) > 0.5 else "S"
        if d == 3 and noise(x % 16, 3, 22) > 0.6:
            return "S"
        return None

    def side(d, x, y, east):
        if d == 1:
            return INK
        if d == 2 and not east and noise(x, y % 16, 23) > 0.5:
            return "S"
        if d == 2 and east:
            return "t"
        return None

    return Material(f, top, side, rim(INK, "m"))


def sand_stream(rock):
    """Loose sand pouring down the slope: streaks along the fall line."""

    def top(d, x, y):
        if d == 1:
            return "Y"
        if d <= 6:
            streak = (x + y * 1) % 5
            return ("n", "Y", "n", "a", "n")[streak] if d < 6 else "a"
        if d == 7:
            return "B"
        return None

    return Material(rock.fill, top, rock.side, rock.bottom)


def variant_fossil(img):
    for i in range(7):
        a = i * 0.9
        r = 0.6 * i
        img.put(8 + r * math.cos(a), 8 + r * math.sin(a), "B")
    img.put(8, 8, "t")


def variant_shards(img):
    for x, y, k in ((5, 6, "t"), (6, 6, "s"), (10, 10, "t"), (11, 10, "S"), (9, 4, "B")):
        img.put(x, y, k)


def variant_bone(img):
    for x in range(5, 11):
        img.put(x, 8, "5")
    for x, y in ((4, 7), (4, 9), (11, 7), (11, 9)):
        img.put(x, y, "5")
    for x in range(5, 11):
        img.put(x, 9, "4")


def variant_ripples(img):
    for y, x0 in ((2, 3), (4, 7)):
        for x in range(x0, x0 + 6):
            img.put(x, y, "a" if (x + y) % 2 else "n")


def variant_pebbles(img):
    for cx, cy in ((5, 5), (10, 9)):
        shade(img, ellipse(cx, cy, 1.6, 1.2), ["B", "a", "n"])


def variant_crack(img):
    img.line(4, 3, 7, 8, "m"), img.line(7, 8, 11, 9, "m"), img.line(7, 8, 6, 12, "m")


def whirl(base, ring, light, surf):
    """sand_top and sand: quicksand whose rings close in on the middle of
    every tile, one pixel a frame; the top's surface ripples inward too."""

    def frame(img, f, top):
        for y in range(16):
            for x in range(16):
                d = math.hypot(x + 0.5 - 8, (y + 0.5 - 8) * 1.25)
                v = (d + f) % 4
                k = base
                if v < 1:
                    k = ring
                elif v < 1.7:
                    k = light if d > 2 else base
                if d < 1.5:
                    k = ring
                img.put(x, y, k)
        if top:
            for x in range(16):
                r = math.sin(2 * math.pi * (abs(x - 7.5) + f) / 4)
                if r > 0.6:
                    img.clear(x, 0)
                else:
                    img.put(x, 0, surf)
                img.put(x, 1, surf if r < 0.2 else light)
                img.put(x, 2, light if r > 0.6 else base)

    return frames(lambda img, f: frame(img, f, True)), frames(lambda img, f: frame(img, f, False))


def spine_bed(pad, spine, tip, dark):
    """hazard_top and hazard: cactus pads packed together, white spines
    standing out of them; the spines' tips glint in turn."""

    def frame(img, f, top):
        pads = [(4, 6, 4.5, 5), (12, 5, 4.5, 5), (8, 13, 5, 4.5), (0, 13, 4, 4.5), (16, 13, 4, 4.5)]
        if top:
            pads = [(4, 9, 4.5, 5.5), (12, 9, 4.5, 5.5), (8, 15, 5, 4), (0, 15, 4, 4), (16, 15, 4, 4)]
        for y in range(6 if top else 0, 16):
            for x in range(16):
                img.put(x, y, dark)
        for i, (cx, cy, rx, ry) in enumerate(pads):
            pts = set()
            for ox in (-16, 0, 16) if not top else (0,):
                for oy in (-16, 0, 16) if not top else (0,):
                    pts |= ellipse(cx + ox, cy + oy, rx, ry)
            pts = {(x, y) for x, y in pts if 0 <= x < 16 and 0 <= y < 16}
            shade(img, pts, pad)
        for j, (x, y) in enumerate(((2, 4), (6, 3), (10, 2), (14, 4), (4, 9), (12, 8), (8, 11), (1, 13),
                                    (15, 12), (6, 14), (10, 15))):
            yy = y + (3 if top else 0)
            if yy > 15:
                continue
            img.put(x, yy, spine)
            img.put(x + (1 if j % 2 else -1), yy - 1, tip if (f + j) % 4 else spine)
        if top:
            for x, h in ((3, 4), (8, 5), (13, 4)):
                for y in range(6 - h, 6):
                    img.put(x, y, spine)
                img.put(x, 6 - h, tip if (f + x) % 3 else spine)
            o = img.copy()
            o.outline(INK)
            img.px = o.px

    return frames(lambda img, f: frame(img, f, True)), frames(lambda img, f: frame(img, f, False))


# ------------------------------------------------------------ decorations


def saguaro():
    img = Canvas(48, 64)
    green = ["F", "g", "l", "L"]
    trunk = box(19, 8, 28, 63) | ellipse(23.5, 8, 5, 5)
    arms = (box(8, 20, 13, 40) | ellipse(10.5, 20, 3, 3) | box(8, 36, 20, 41) |
            box(34, 14, 39, 34) | ellipse(36.5, 14, 3, 3) | box(27, 30, 39, 35))
    pts = trunk | arms
    shade(img, pts, green, light=2)
    for x in (21, 24, 27):  # the ribs
        for y in range(6, 63):
            if (x, y) in trunk and img.get(x, y) != "L":
                img.put(x, y, "F" if x > 21 else "g")
    for x in (10, 37):
        for y in range(16, 36):
            if (x, y) in arms:
                img.put(x, y, "F")
    for x, y in ((19, 15), (29, 22), (19, 33), (29, 45), (8, 27), (14, 24), (33, 20), (40, 26), (19, 52)):
        img.put(x - 1, y, "5")
    img.put(23, 3, "p"), img.put(24, 3, "p"), img.put(23, 2, "y")
    img.outline(INK)
    return img


def ruin_arch():
    img = Canvas(48, 64)
    stone_ = ["t", "a", "n", "Y"]
    left = box(3, 14, 13, 63)
    right = box(34, 24, 44, 63)
    arch = {(x, y) for x in range(3, 45) for y in range(8, 24)
            if math.hypot((x + 0.5 - 24) / 21, (y + 0.5 - 26) / 18) <= 1
            and math.hypot((x + 0.5 - 24) / 11, (y + 0.5 - 26) / 12) > 1}
    broken = {(x, y) for x, y in arch if not (x > 30 and y < 16 + (x - 30) * 0.3)}
    pts = left | (right - {(x, y) for x, y in right if y < 30 and x > 40}) | broken
    shade(img, pts, stone_)
    for x, y in list(pts):  # blocks: joints every 6 rows, staggered
        if (y % 7 == 0) or ((x + (y // 7) * 4) % 9 == 0 and y % 7 != 0):
            img.put(x, y, "a" if img.get(x, y) != "t" else "B")
    for x in range(4, 13):
        img.put(x, 60 + (x % 3 == 0), "B")
    for x, y in ((6, 30), (38, 40), (10, 48)):
        img.put(x, y, "t"), img.put(x + 1, y + 1, "t")
    fill(img, box(14, 60, 20, 63) - {(14, 60), (20, 60)}, "a")
    img.outline(INK)
    return img


def small_cactus():
    img = Canvas(16, 32)
    pts = box(6, 12, 10, 31) | ellipse(8, 12, 2.5, 2.5) | box(2, 18, 4, 24) | box(2, 22, 7, 24) | \
        box(12, 15, 14, 22) | box(9, 20, 14, 22)
    shade(img, pts, ["F", "g", "l", "L"])
    for y in range(12, 31, 4):
        img.put(5, y, "5"), img.put(11, y + 2, "5")
    img.put(8, 9, "y"), img.put(7, 9, "o")
    img.outline(INK)
    return img


def broken_column():
    img = Canvas(16, 32)
    pts = box(3, 9, 12, 31) - {(x, y) for x in range(3, 13) for y in range(9, 14) if y < 9 + abs(x - 6)}
    shade(img, pts, ["t", "a", "n", "Y"])
    for y in range(12, 31):
        for x in (5, 8, 11):
            if (x, y) in pts:
                img.put(x, y, "a")
    fill(img, box(1, 28, 14, 31), "a")
    fill(img, box(1, 28, 14, 28), "n")
    img.outline(INK)
    return img


def skull_post():
    img = Canvas(16, 32)
    fill(img, box(7, 12, 8, 31), "B")
    img.put(7, 12, "a")
    for x, y in ellipse(8, 9, 5, 4.5) | box(5, 10, 11, 13):
        img.put(x, y, "5")
    for x, y in ellipse(8, 8, 4, 3):
        img.put(x, y, "w")
    for x, y in ((6, 9), (7, 9), (10, 9), (11, 9), (6, 10), (10, 10)):
        img.put(x - 0.5, y, INK)
    img.put(8, 12, INK)
    for x in (3, 13):  # horns
        for i in range(4):
            img.put(x + (i if x > 8 else -i) * 0.5, 7 - i, "4" if i < 3 else "5")
    img.put(6, 18, "p"), img.put(9, 20, "r")
    img.line(8, 16, 6, 19, "r")
    img.outline(INK)
    return img


def ruin_wall():
    img = Canvas(32, 16)
    pts = box(2, 6, 29, 15) - {(x, y) for x in range(2, 30) for y in range(6, 10) if noise(x // 4, 0, 31) > 0.5}
    shade(img, pts, ["t", "a", "n", "Y"])
    for x, y in list(pts):
        if y in (9, 13) or (x + (y // 4) * 3) % 8 == 0:
            img.put(x, y, "a")
    img.outline(INK)
    return img


def barrel_cacti():
    img = Canvas(32, 16)
    for cx, r in ((9, 6), (21, 4.5), (27, 3)):
        pts = ellipse(cx, 16 - r, r, r)
        shade(img, pts, ["F", "g", "l", "L"])
        for dx in (-r / 2, 0, r / 2):
            for y in range(int(16 - 2 * r) + 1, 16):
                if (int(cx + dx), y) in pts:
                    img.put(cx + dx, y, "F")
        img.put(cx - 0.5, 16 - 2 * r, "p")
        img.put(cx + 0.5, 16 - 2 * r, "y")
    img.outline(INK)
    return img


def dead_tree():
    img = Canvas(32, 16)
    img.line(4, 15, 28, 11, "B")
    img.line(4, 14, 28, 10, "a")
    for x0, y0, x1, y1 in ((12, 12, 9, 6), (20, 11, 24, 5), (24, 10, 29, 7), (9, 6, 6, 4)):
        img.line(x0, y0, x1, y1, "B")
    img.outline(INK)
    return img


def clay_pot():
    img = Canvas(16, 16)
    pts = ellipse(8, 11, 5, 4.5) | box(6, 4, 10, 8)
    shade(img, pts, ["m", "t", "s", "S"])
    fill(img, box(5, 4, 11, 5), "t")
    for x in range(4, 13):
        img.put(x, 11, "a" if x % 2 else "m")
    img.outline(INK)
    return img


def tumbleweed():
    img = Canvas(16, 16)
    for i in range(26):
        a = i * 2.4
        r = 2 + (i % 5)
        img.line(8 + r * math.cos(a), 10 + r * 0.8 * math.sin(a), 8 + (r - 2) * math.cos(a + 1.4),
                 10 + (r - 2) * 0.8 * math.sin(a + 1.4), "a" if i % 3 else "B")
    img.outline(INK)
    return img


def dry_grass():
    img = Canvas(16, 16)
    for x0, h, lean, k in ((4, 9, -2, "a"), (6, 12, -1, "n"), (8, 13, 1, "a"), (10, 10, 2, "n"),
                           (12, 7, 3, "a")):
        for t in range(h):
            img.put(x0 + lean * t / h, 15 - t, k)
    img.put(6, 3, "Y"), img.put(8, 2, "n")
    img.outline(INK)
    return img


def agave():
    img = Canvas(16, 16)
    for a, ln in ((-2.6, 7), (-2.1, 8), (-1.57, 7), (-1.0, 8), (-0.5, 7), (-1.3, 5), (-1.8, 5)):
        for t in range(ln):
            x, y = 8 + t * math.cos(a), 15 + t * math.sin(a)
            img.put(x, y, "g" if t < ln - 2 else "l")
            if t < ln - 3:
                img.put(x + 1, y, "F")
    img.put(8, 6, "r"), img.put(8, 5, "o"), img.put(7, 6, "o")
    img.outline(INK)
    return img


def post_torch(f):
    img = Canvas(16, 16)
    fill(img, box(7, 7, 8, 15), "B")
    fill(img, box(8, 7, 8, 15), "b")
    fill(img, box(5, 5, 10, 7), "2")
    fill(img, box(5, 5, 10, 5), "3")
    o = img.copy()
    o.outline(INK)
    flame(o, 7.5, 4, 5, f)
    glow_halo(o, 7.5, 2.5, 5, "o", f)
    return o


def brazier(f):
    img = Canvas(16, 16)
    bowl = {(x, y) for x, y in ellipse(8, 9, 6, 4) if y >= 9}
    fill(img, bowl, "2")
    fill(img, {(x, y) for x, y in bowl if y == 9}, "3")
    fill(img, box(7, 13, 8, 15), "1")
    fill(img, box(5, 15, 10, 15), "1")
    o = img.copy()
    o.outline(INK)
    flame(o, 5.5, 8, 4, (f + 1) % 4)
    flame(o, 10.5, 8, 4, (f + 3) % 4)
    flame(o, 8, 8, 6, f)
    glow_halo(o, 8, 4, 6, "o", f)
    return o


def barrel_cactus():
    img = Canvas(16, 16)
    shade(img, ellipse(8, 11.5, 4.5, 4.5), ["F", "g", "l", "L"])
    for y in range(8, 16):
        img.put(8, y, "F")
    img.put(8, 6, "p"), img.put(7, 7, "5"), img.put(11, 9, "5")
    return img.outline(INK)


def desert_flower():
    img = Canvas(16, 16)
    fill(img, box(7, 9, 7, 15), "g")
    for dx, dy in ((0, -2), (2, 0), (-2, 0), (1, -1), (-1, -1)):
        img.put(7 + dx, 9 + dy, "o")
    img.put(7, 9, "y"), img.put(6, 12, "l"), img.put(8, 13, "l")
    return img.outline(INK)


def shards():
    img = Canvas(16, 16)
    for pts in (poly([(2, 15), (4, 11), (8, 12), (7, 15)]), poly([(9, 15), (11, 12), (14, 13), (14, 15)])):
        shade(img, pts, ["m", "t", "s"])
    return img.outline(INK)


def desert_tileset():
    ground = desert_ground()
    rock = red_rock()
    return world_tileset(
        "ts_desert", ["The desert: layered sandstone under drifted sand, red rock, an oasis,",
                      "whirling quicksand, cactus spines; saguaros, ruins and bones."], "c",
        ["bg_desert_sky -216", "bg_desert_clouds -200 hspeed -0.1", "bg_desert_mesas -120",
         "bg_desert_dunes -64"],
        materials((ground, [variant_fossil, variant_shards, variant_bone], [variant_ripples, variant_pebbles]),
                  (rock, [variant_crack, variant_shards, variant_fossil], [variant_crack, variant_ripples]),
                  sand_stream(rock))
        + pieces(water(["u", "T"], "c", "w", ["C", "c"], 8), deep("N", "u", "c", "u", 9),
                 whirl("a", "B", "n", "n"), belts(["b", "B", "a"], ["1", "2"], "y"),
                 hazard=spine_bed(["F", "g", "l", "L"], "5", "w", "F"),
                 ladder=ladder_tiles(["B", "a"], ["B", "a", "n"]), spikes=needle_spikes(base=["b", "B"])),
        [("dry_grass", "plant_1", swaying(dry_grass())),
         ("agave", "plant_2", swaying(agave())),
         ("torch", "glow_1", strip(post_torch)),
         ("brazier", "glow_2", strip(brazier)),
         ("saguaro", "big_1", saguaro()),
         ("arch", "big_2", ruin_arch()),
         ("sign", "tall_1", sign(["B", "a", "n"], "B", "b")),
         ("cactus", "tall_2", small_cactus()),
         ("column", "tall_3", broken_column()),
         ("skull_post", "tall_4", skull_post()),
         ("bones", "wide_1", bones(["5", "w"], "4")),
         ("ruin", "wide_2", ruin_wall()),
         ("barrel_cacti", "wide_3", barrel_cacti()),
         ("dead_branch", "wide_4", dead_tree()),
         ("roots", "hang_1", dry_roots()),
         ("cobweb", "hang_2", cobweb("4")),
         ("skull", "small_1", skull(["5", "w"], "4")),
         ("stone", "small_2", lone_stone(["m", "t", "s", "S"])),
         ("pebbles", "small_3", pebbles(["t", "s", "S"])),
         ("barrel_cactus", "small_4", barrel_cactus()),
         ("pot", "small_5", clay_pot()),
         ("tumbleweed", "small_6", tumbleweed()),
         ("flower", "small_7", desert_flower()),
         ("shards", "small_8", shards())])


def dry_roots():
    img = Canvas(16, 16)
    for x0, ln in ((4, 10), (8, 14), (12, 7)):
        for y in range(ln):
            x = x0 + round(math.sin(y * 0.6 + x0) * 1.3)
            img.put(x, y, "B" if y < ln - 2 else "a")
            if y == ln // 2:
                img.put(x + 1, y + 1, "B"), img.put(x + 2, y + 2, "a")
    return hang_clear(img.outline(INK))


def desert_backgrounds():
    out = []
    sky = sky_strip(16, 208, [(0, "c"), (110, "c"), (160, "C"), (196, "S"), (207, "Y")])
    out.append(("bg_desert_sky", ["The desert's sky: deep blue overhead, white heat at the horizon.",
                                  "Tiled across."], sky))
    w = 384
    clouds = Canvas(w, 64)
    for i, (cx, cy, ln) in enumerate(((40, 20, 60), (170, 36, 44), (290, 14, 70), (350, 44, 30))):
        for x in range(int(cx - ln / 2), int(cx + ln / 2)):
            t = abs(x - cx) / (ln / 2)
            thick = int(3 * (1 - t * t)) + 1
            for y in range(cy - thick, cy + 1):
                clouds.wput(x, y, "w" if y < cy - thick / 2 else "C")
            if noise(x, i, 2) > 0.7:
                clouds.wput(x, cy + 1, "C")
    out.append(("bg_desert_clouds", ["Thin high clouds drifting (hspeed); they meet across the picture's",
                                     "edges."], clouds))
    mesas = Canvas(w, 104)

    def buttes(row):
        """Column heights of flat-topped buttes with sheer cliffs over
        talus slopes, repeating across w."""
        h = [104.0] * w
        for cx, half, top, base in row:
            for x in range(w):
                d = min(abs(x - cx), abs(x - cx - w), abs(x - cx + w)) - half
                v = top if d <= 0 else (top + d * 3 if d < 5 else top + 15 + (d - 5) * 0.6)
                h[x] = min(h[x], min(v, base))
        return h
    far = buttes([(40, 30, 22, 70), (150, 14, 34, 70), (250, 44, 16, 70), (340, 10, 40, 70)])
    near = buttes([(100, 22, 50, 104), (200, 8, 58, 104), (310, 28, 46, 104)])
    for x in range(w):
        for y in range(104):
            if y >= far[x]:
                right = far[(x + 1) % w] > far[x - 1] + 0.5
                k = "S"
                if y < far[x] + 1:
                    k = "Y" if not right else "S"
                elif right and mix(x, y, 0.5):
                    k = "s"
                elif (y - int(far[x])) % 9 == 4 and mix(x, y, 0.5):
                    k = "s"
                mesas.px[y][x] = k
            if y >= near[x]:
                right = near[(x + 1) % w] > near[x - 1] + 0.5
                k = "s"
                if y < near[x] + 1:
                    k = "S"
                elif right:
                    k = "t" if mix(x, y, 0.6) else "s"
                elif (y - int(near[x])) % 8 == 3:
                    k = "t" if mix(x, y, 0.5) else "s"
                mesas.px[y][x] = k
    out.append(("bg_desert_mesas", ["Red mesas in the heat haze, far and nearer; tiled across."], mesas))

    dunes = Canvas(w, 136)
    for layer, (base, waves, k0, k1, k2) in enumerate(((40, [(8, 2, 0.3), (5, 3, 1.7)], "a", "n", "Y"),
                                                       (70, [(10, 1, 2.0), (6, 4, 0.6)], "a", "n", "Y"))):
        h = ridge(w, base, waves)
        for x in range(w):
            slope = h[(x + 1) % w] - h[x - 1]
            for y in range(136):
                if y >= h[x]:
                    d = y - h[x]
                    k = k1
                    if d < 2:
                        k = k2 if slope < 0 else k1
                    elif slope > 0.3 and d < 10 and mix(x, y, 0.6):
                        k = k0
                    elif d > 20 and mix(x, y, min(1, (d - 20) / 30)):
                        k = k0
                    if layer == 0:
                        k = "a" if mix(x, y, 0.4) else "n"
                        if d < 2:
                            k = "n"
                    dunes.px[y][x] = k
    # cacti standing on the near dunes
    for i, cx in enumerate((60, 200, 330)):
        h = ridge(w, 70, [(10, 1, 2.0), (6, 4, 0.6)])
        foot = int(h[cx]) + 3
        ht = 22 + i * 4
        for y in range(foot - ht, foot):
            for dx in range(-2, 3):
                dunes.wput(cx + dx, y, "g" if dx < 1 else "F")
        for side, y0 in ((-1, foot - ht + 8), (1, foot - ht + 12)):
            for t in range(6):
                dunes.wput(cx + side * (3 + t // 3), y0 + 4, "F")
            for y in range(y0 - 3, y0 + 5):
                dunes.wput(cx + side * 5, y, "g" if side < 0 else "F")
    out.append(("bg_desert_dunes", ["Dunes just behind the play, cacti on them; sand on down for the pits.",
                                    "Tiled across."], dunes))
    return out


# ---------------------------------------------------------- the mines

MINE_LAYERS = [("B", "b"), ("b", "B"), ("b", "1"), ("1", "b"), ("B", "a"), ("b", "B"), ("1", "b"), ("b", "1")]


def mine_ground():
    f = sandstone_tex(MINE_LAYERS, LAYER_ROWS, 5)

    def top(d, x, y):
        if d == 1:
            return "n" if noise(x % 16, 1, 52) > 0.6 else "a"
        if d == 2:
            return "a" if noise(x % 16, 2, 52) > 0.4 else "B"
        if d == 3:
            return "B"
        return None

    def side(d, x, y, east):
        if d == 1:
            return INK
        if d == 2 and not east:
            return "B" if noise(x, y % 16, 53) > 0.4 else None
        return "1" if d == 2 else None

    return Material(f, top, side, rim(INK, "1"))


def mine_rock():
    def tex(img):
        cobbles(img, [(3, 4), (11, 3), (7, 11), (14, 12)], "0", "1", "2", "0", 3)
        for x, y in ((5, 5), (12, 12)):
            img.px[y][x] = "y"
            img.px[y][x + 1] = "o"
    f = tile_pattern(tex)

    def top(d, x, y):
        if d == 1:
            return "3" if noise(x % 16, 1, 54) > 0.5 else "2"
        return None

    return Material(f, top, rim(INK), rim(INK))


def timber_frame():
    img = Canvas(48, 64)
    wood = ["b", "B", "a"]
    for x0 in (4, 37):
        shade(img, box(x0, 10, x0 + 6, 63), wood)
        for y in range(14, 62, 9):
            img.put(x0 + 2, y, "b"), img.put(x0 + 3, y + 1, "b")
    shade(img, box(1, 3, 46, 10), wood)
    for x in range(4, 46, 8):
        img.put(x, 6, "b"), img.put(x + 1, 7, "b")
    for x0, x1 in ((10, 20), (37, 27)):  # braces
        img.line(x0, 20, x1, 11, "B")
        img.line(x0, 21, x1, 12, "b")
    for x, y in ((7, 6), (40, 6), (7, 12), (40, 12)):
        img.put(x, y, "3"), img.put(x + 1, y, "2")
    img.outline(INK)
    return img


def crate_stack():
    img = Canvas(48, 64)
    for x0, y0, s in ((4, 40, 24), (28, 48, 16), (8, 16, 22)):
        pts = box(x0, y0, x0 + s - 1, y0 + s - 1)
        shade(img, pts, ["b", "B", "a"])
        img.line(x0 + 1, y0 + 1, x0 + s - 2, y0 + s - 2, "b")
        img.line(x0 + 1, y0 + s - 2, x0 + s - 2, y0 + 1, "b")
        for x in range(x0, x0 + s):
            img.put(x, y0 + 1, "n"), img.put(x, y0 + s - 2, "b")
        for y in range(y0, y0 + s):
            img.put(x0 + 1, y, "a"), img.put(x0 + s - 2, y, "b")
    img.outline(INK)
    return img


def lantern_post():
    img = Canvas(16, 32)
    fill(img, box(7, 10, 8, 31), "B")
    fill(img, box(8, 10, 8, 31), "b")
    fill(img, box(4, 8, 11, 9), "b")
    fill(img, box(3, 12, 5, 17), "1")
    fill(img, box(3, 12, 5, 12), "2")
    img.put(4, 14, "y"), img.put(4, 15, "o"), img.put(4, 10, "2"), img.put(4, 11, "2")
    img.outline(INK)
    return img


def tools_leaning():
    """A shovel standing on its blade, a pick leaning on it."""
    img = Canvas(16, 32)
    fill(img, box(9, 6, 9, 24), "a")
    fill(img, box(10, 6, 10, 24), "B")
    fill(img, box(7, 4, 12, 5), "B")
    fill(img, box(7, 4, 12, 4), "a")
    shade(img, poly([(6, 24), (14, 24), (13, 30), (10, 32), (7, 30)]), ["2", "3", "4"])
    img.line(2, 31, 8, 12, "a")
    img.line(3, 31, 9, 12, "B")
    shade(img, poly([(2, 11), (7, 9), (12, 11), (13, 13), (8, 12), (3, 13)]), ["2", "3", "4"])
    img.outline(INK)
    return img


def minecart():
    img = Canvas(32, 16)
    body = poly([(3, 3), (29, 3), (26, 12), (6, 12)])
    shade(img, body, ["1", "2", "3", "4"])
    for x in (9, 16, 23):
        for y in range(4, 12):
            img.put(x, y, "1")
    for cx, cy, r in ((8, 3, 3), (15, 2, 3), (22, 3, 3.5)):
        shade(img, {(x, y) for x, y in ellipse(cx, cy, r, r) if y <= 3}, ["t", "s", "S"])
    img.put(13, 1, "y"), img.put(20, 0, "y")
    for cx in (10, 22):
        shade(img, ellipse(cx, 13, 2.5, 2.5), ["0", "1", "2"])
    img.outline(INK)
    return img


def rails():
    img = Canvas(32, 16)
    for x in range(2, 31, 6):
        fill(img, box(x, 12, x + 3, 15), "B")
        fill(img, box(x, 12, x + 3, 12), "a")
    fill(img, box(0, 10, 31, 11), "3")
    fill(img, box(0, 10, 31, 10), "4")
    img.outline(INK)
    return img


def gold_ore():
    img = Canvas(32, 16)
    for cx, cy, rx, ry in ((9, 11, 7, 5), (20, 12, 6, 4), (26, 13, 4, 3)):
        shade(img, ellipse(cx, cy, rx, ry), ["0", "1", "2", "3"])
    for x, y in ((6, 9), (10, 12), (18, 11), (24, 13), (13, 8)):
        img.put(x, y, "y"), img.put(x + 1, y, "o"), img.put(x, y - 1, "Y")
    img.outline(INK)
    return img


def hanging_lantern():
    img = Canvas(16, 16)
    img.line(8, 0, 8, 5, "2")
    fill(img, box(5, 6, 10, 12), "1")
    fill(img, box(6, 8, 9, 11), "y")
    fill(img, box(7, 9, 8, 10), "Y")
    fill(img, box(5, 6, 10, 6), "2")
    fill(img, box(6, 13, 9, 13), "1")
    return hang_clear(img.outline(INK))


def mine_lantern(f):
    img = Canvas(16, 16)
    fill(img, box(5, 7, 10, 15), "1")
    fill(img, box(5, 7, 10, 7), "2")
    fill(img, box(6, 5, 9, 6), "2")
    img.line(6, 4, 9, 4, "1")
    o = img.copy()
    o.outline(INK)
    fill(o, box(6, 9, 9, 14), "o" if f == 2 else "y")
    fill(o, box(7, 10, 8, 13), "Y")
    flame(o, 7.5, 13, 3, f, ("o", "y", "Y", "w"))
    glow_halo(o, 7.5, 11, 7 + (f == 1), "y", f)
    return o


def ore_glint(f):
    img = Canvas(16, 16)
    shade(img, ellipse(8, 12.5, 6, 3.5), ["0", "1", "2", "3"])
    for i, (x, y) in enumerate(((5, 12), (9, 11), (11, 13))):
        img.put(x, y, "y"), img.put(x + 1, y, "o")
    img.outline(INK)
    x, y = ((5, 12), (9, 11), (11, 13), (9, 11))[f]
    for dx, dy in ((0, -1), (0, -2), (1, 0), (-1, 0), (0, 1)):
        img.put(x + dx, y + dy, "Y" if abs(dx) + abs(dy) < 2 else "y")
    img.put(x, y, "w")
    return img


def dark_stream(rock):
    """The mines' sliding slopes: dark sand pouring over the black rock."""
    def top(d, x, y):
        if d == 1:
            return "n"
        if d <= 6:
            return ("a", "n", "a", "B", "a")[(x + y) % 5] if d < 6 else "B"
        return "b" if d == 7 else None
    return Material(rock.fill, top, rock.side, rock.bottom)


def rope():
    img = Canvas(16, 16)
    for y in range(16):
        img.put(8, y, "a" if y % 3 else "B")
    img.put(7, 15, "B"), img.put(9, 15, "B")
    return hang_clear(img.outline(INK))


def nugget():
    img = Canvas(16, 16)
    shade(img, ellipse(8, 12.5, 3.5, 2.8), ["a", "o", "y", "Y"])
    img.put(7, 11, "w")
    return img.outline(INK)


def barrel():
    img = Canvas(16, 16)
    shade(img, box(4, 5, 11, 15), ["b", "B", "a"])
    for y in (7, 12):
        for x in range(4, 12):
            img.put(x, y, "2")
    return img.outline(INK)


def pickaxe():
    img = Canvas(16, 16)
    img.line(3, 15, 11, 7, "B")
    img.line(4, 15, 12, 7, "a")
    shade(img, poly([(6, 5), (12, 5), (15, 9), (11, 8), (8, 8)]) | poly([(11, 4), (13, 4), (12, 9)]),
          ["2", "3", "4"])
    return img.outline(INK)


def bucket():
    img = Canvas(16, 16)
    shade(img, poly([(4, 8), (12, 8), (11, 15), (5, 15)]), ["1", "2", "3", "4"])
    img.line(4, 8, 8, 4, "2"), img.line(8, 4, 12, 8, "2")
    fill(img, box(5, 9, 11, 9), "u")
    return img.outline(INK)


def desert_cave_tileset():
    ground = mine_ground()
    rock = mine_rock()
    weed = dry_grass().recolour({"a": "3", "n": "4", "Y": "5"})
    return world_tileset(
        "ts_desert_cave", ["The desert's mines: dark sandstone in layers, black rock with gold",
                           "in it, timber props, lanterns, carts and rails."], "0",
        ["bg_desert_cave_far 0 repeaty", "bg_desert_cave_near -180"],
        materials((ground, [variant_fossil, variant_pebbles, variant_crack], [variant_pebbles, variant_crack]),
                  (rock, [variant_crack, variant_pebbles, variant_crack], [variant_crack, variant_pebbles]),
                  dark_stream(rock))
        + pieces(water(["N", "u"], "T", "C", ["c", "T"], 10), deep("v", "V", "i", "N", 11),
                 whirl("B", "b", "a", "a"), belts(["b", "B", "a"], ["1", "2"], "y"),
                 hazard=spine_bed(["0", "1", "2", "3"], "4", "w", "0")),
        [("pale_weed", "plant_1", swaying(weed)),
         ("dry_grass", "plant_2", swaying(dry_grass())),
         ("lamp", "glow_1", strip(mine_lantern)),
         ("gold_glint", "glow_2", strip(ore_glint)),
         ("timber_frame", "big_1", timber_frame()),
         ("crates", "big_2", crate_stack()),
         ("sign", "tall_1", sign(["b", "B", "a"], "b", "b")),
         ("lantern_post", "tall_2", lantern_post()),
         ("tools", "tall_3", tools_leaning()),
         ("minecart", "wide_1", minecart()),
         ("rails", "wide_2", rails()),
         ("ore", "wide_3", gold_ore()),
         ("bones", "wide_4", bones(["4", "5"], "3")),
         ("lantern", "hang_1", hanging_lantern()),
         ("rope", "hang_2", rope()),
         ("stalactite", "hang_3", stalactite([(3, 0), (13, 0), (9, 8), (8, 15), (7, 8)], ["1", "b", "B"])),
         ("cobweb", "hang_4", cobweb("3").flip()),
         ("nugget", "small_1", nugget()),
         ("barrel", "small_2", barrel()),
         ("skull", "small_3", skull(["4", "5"], "3")),
         ("pebbles", "small_4", pebbles(["1", "2", "3"])),
         ("pickaxe", "small_5", pickaxe()),
         ("bucket", "small_6", bucket()),
         ("crystal", "small_7", crystal("y", "Y", "o", 8))])


def desert_cave_backgrounds():
    far = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            band = (y + int(2 * math.sin(2 * math.pi * x / 64 * 2))) % 16
            far.px[y][x] = "1" if band < 5 else "0"
            if band == 5 and mix(x, y, 0.5):
                far.px[y][x] = "b"
    for i in range(6):  # glints of ore in the wall
        x, y = int(noise(i, 0, 61) * 64), int(noise(i, 1, 61) * 64)
        far.px[y][x] = "a"
    near = Canvas(384, 216)
    for x in range(384):
        top = 20 + 6 * math.sin(2 * math.pi * x / 384 * 3) + 3 * math.sin(2 * math.pi * x / 384 * 13)
        bottom = 196 + 4 * math.sin(2 * math.pi * x / 384 * 5)
        for y in range(216):
            if y < top or y > bottom:
                near.px[y][x] = "1" if mix(x, y, 0.6) else "0"
                if abs(y - top) < 1.5 and y < top:
                    near.px[y][x] = "b"
    for i, x0 in enumerate(range(24, 384, 96)):
        for y in range(12, 200):
            for dx in range(5):
                near.px[y][(x0 + dx) % 384] = "B" if dx == 0 else ("b" if dx < 4 else "1")
            if y % 23 == 0:
                near.px[y][(x0 + 2) % 384] = "1"
        for x in range(x0 - 18, x0 + 23):
            for y in range(14, 20):
                near.px[y][x % 384] = "B" if y == 14 else ("b" if y < 19 else "1")
        # a lantern hung from the beam
        lx = (x0 + 40) % 384
        for y in range(20, 30):
            near.px[y][lx] = "2"
        for y in range(30, 36):
            for dx in range(-2, 3):
                near.px[y][(lx + dx) % 384] = "y" if abs(dx) < 2 and 31 < y < 35 else "1"
    for x in range(384):  # the rails along the floor
        near.px[193][x] = "2"
        near.px[194][x] = "1"
        if x % 12 < 4:
            near.px[195][x] = "b"
            near.px[196][x] = "b"
    return [("bg_desert_cave_far", ["The mines' far wall: dark sandstone in layers with glints of ore,",
                                    "tiled across and down."], far),
            ("bg_desert_cave_near", ["Timber props nearer the play holding a ragged ceiling, lanterns hung",
                                     "from their beams, rails along the floor. Tiled across."], near)]


def tilesets():
    return [desert_tileset(), desert_cave_tileset()]


def backgrounds():
    return credited(desert_backgrounds() + desert_cave_backgrounds())
