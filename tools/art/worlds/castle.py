"""The castle: grey stone bricks, dark ashlar, lava, banners, torches that
flicker, windows onto the night, chains and skulls. It has no caves."""
import math

from drawing import INK, Canvas, box, ellipse, fill, mix, noise, poly, shade, strip

from .kit import (Material, belts, bones, cobweb, credited, deep, flame, frames, glow_halo, hang_clear,
                  ladder_tiles, materials, pebbles, pieces, plank_tiles, ridge, rim, skull, sky_strip,
                  swaying, tile_pattern, water, world_tileset)
from .desert import whirl


# -------------------------------------------------------------- materials


def bricks(face, lit, shade_, mortar, seed, rows=4, width=8):
    """Bricks in courses `rows` high and `width` long, every other course
    shifted by half a brick; lit along the top and left of each brick."""
    def tex(img):
        for y in range(16):
            course = y // rows
            off = (width // 2) * (course % 2)
            for x in range(16):
                bx = (x + off) % width
                by = y % rows
                k = face
                if by == rows - 1 or bx == width - 1:
                    k = mortar
                elif by == 0 or bx == 0:
                    k = lit
                elif by == rows - 2 or bx == width - 2:
                    k = shade_
                elif noise((x + off) // width + course * 5, course, seed) > 0.75 and mix(x, y, 0.3):
                    k = shade_
                img.px[y][x] = k
    return tile_pattern(tex)


def castle_bricks():
    f = bricks("3", "4", "2", "1", 3)

    def top(d, x, y):
        # a coping of flagstones along the top
        if d == 1:
            return "5" if (x % 16) not in (7, 15) else "4"
        if d == 2:
            return "4" if (x % 16) not in (7, 15) else "2"
        if d == 3:
            return "2"
        if d == 4:
            return "1"
        return None

    def side(d, x, y, east):
        if d == 1:
            return "1"
        if d == 2:
            return "2" if east else None
        return None

    def bottom(d, x, y):
        return "1" if d == 1 else ("2" if d == 2 else None)

    return Material(f, top, side, bottom)


def dark_ashlar():
    f = bricks("1", "2", "0", "0", 7, rows=8, width=16)

    def g(x, y):
        k = f(x, y)
        if (x % 16, y % 16) in ((5, 3), (6, 4), (6, 5), (7, 5), (12, 11), (11, 12)):
            return "0"
        if (x % 16, y % 16) in ((9, 2), (3, 10)):
            return "v"
        return k

    def top(d, x, y):
        if d == 1:
            return "3"
        if d == 2:
            return "2"
        return None

    return Material(g, top, rim(INK), rim(INK))


def polished(rock):
    """The sliding slopes: polished dark marble, slick with lilac light."""

    def top(d, x, y):
        if d == 1:
            return "5"
        if d == 2:
            return "i"
        if d <= 6:
            return "i" if (x + y) % 8 == 0 and d < 5 else ("V" if (x + y) % 8 == 1 else "v")
        if d == 7:
            return INK
        return None

    return Material(rock.fill, top, rock.side, rock.bottom)


def variant_crack(img):
    img.line(4, 4, 7, 7, "1"), img.line(7, 7, 11, 6, "1"), img.line(7, 7, 6, 11, "1")


def variant_skull(img):
    for x, y in ellipse(8, 8, 3, 2.6):
        img.put(x, y, "5")
    img.put(7, 8, INK), img.put(9, 8, INK), img.put(8, 10, "4")


def variant_moss(img):
    for x in range(3, 13):
        if noise(x, 0, 91) > 0.4:
            img.put(x, 12, "F"), img.put(x, 13, "g" if x % 3 else "F")


def variant_grate(img):
    fill(img, box(4, 4, 11, 11), "0")
    for x in (5, 7, 9, 11):
        for y in range(4, 12):
            img.put(x - 1 if x == 11 else x, y, "2")
    for y in (6, 9):
        for x in range(4, 12):
            img.put(x, y, "2")


def variant_rune(img):
    for x, y in ((6, 4), (7, 5), (8, 6), (9, 5), (10, 4), (8, 7), (8, 8), (8, 9), (7, 10), (9, 10)):
        img.put(x, y, "V")


def lava(f_top):
    """hazard_top and hazard: molten rock glowing through a crust; the
    surface heaves, bubbles swell and burst, brighter veins flow."""

    def frame(img, f, top):
        for y in range(16):
            for x in range(16):
                # three waves that repeat every 16 px across and down, so lava
                # tiles join: blobs of heat drifting under a darker skin
                v = (math.cos(2 * math.pi * ((x + 4 * f) / 16)) + math.cos(2 * math.pi * y / 16)
                     + math.cos(2 * math.pi * ((x + y) / 16 - f / 4)))
                k = "m"
                if v > -1.2:
                    k = "r"
                if v > 0.4:
                    k = "o"
                if v > 1.6:
                    k = "y"
                if v > 2.5:
                    k = "Y"
                img.put(x, y, k)
        if top:
            for x in range(16):
                wave = math.sin(2 * math.pi * (x + 4 * f) / 16)
                surf = 1 if wave > 0.3 else 2
                for y in range(surf):
                    img.clear(x, y)
                img.put(x, surf, "Y" if wave > 0.7 else "y")
                img.put(x, surf + 1, "o")
            # a bubble swelling and bursting
            bx = 10
            r = [1, 1.6, 2.2, 0][f]
            if r:
                for x, y in ellipse(bx, 4, r, r):
                    img.put(x, y, "o")
                img.put(bx - 1, 3, "Y")
            else:
                img.put(bx - 2, 1, "y"), img.put(bx + 1, 0, "y"), img.put(bx, 2, "o")
        else:
            for i, (x, y) in enumerate(((4, 5), (11, 12))):
                if (f + i) % 4 < 2:
                    img.put(x, y, "y"), img.put(x + 1, y, "o")

    return frames(lambda img, f: frame(img, f, True)), frames(lambda img, f: frame(img, f, False))


# ------------------------------------------------------------ decorations


def night(img, pts, seed):
    """Fills pts with the night outside: dusk at the bottom, stars."""
    ys = [y for _, y in pts]
    y0, y1 = min(ys), max(ys)
    for x, y in pts:
        t = (y - y0) / max(1, y1 - y0)
        k = "0" if t < 0.35 else ("N" if t < 0.7 else "v")
        if 0.3 < t < 0.4 and mix(x, y, 0.5):
            k = "N"
        if 0.65 < t < 0.75 and mix(x, y, 0.5):
            k = "v"
        img.put(x, y, k)
    for i in range(len(pts) // 40):
        x, y = sorted(pts)[int(noise(i, 0, seed) * len(pts))]
        img.put(x, y, "5" if i % 3 else "w")


def arched_window():
    img = Canvas(48, 64)
    frame_pts = box(4, 14, 43, 63) | ellipse(24, 16, 20, 16)
    shade(img, frame_pts, ["1", "2", "3", "4"])
    for x, y in list(frame_pts):  # the stones of the frame
        if (y % 6 == 0 and y > 16) or ((x * 7 + y // 6 * 3) % 11 == 0 and y > 16):
            img.put(x, y, "1")
    opening = box(10, 16, 37, 58) | ellipse(24, 17, 14, 11)
    opening = {(x, y) for x, y in opening if y >= 6}
    night(img, opening, 5)
    moon = ellipse(30, 18, 4.5, 4.5)
    for x, y in moon:
        img.put(x, y, "Y")
    for x, y in ellipse(32, 17, 3.5, 3.5):
        img.put(x, y, img.get(x - 9, y) or "0")
    for x in range(10, 38):  # the mullions and the transom
        for y in range(16, 59):
            if x in (23, 24) or y == 36:
                img.put(x, y, "2" if x == 23 or y == 36 else "1")
    fill(img, box(6, 58, 41, 60), "4")
    fill(img, box(6, 61, 41, 63), "2")
    img.outline(INK)
    return img


def portcullis():
    img = Canvas(48, 64)
    arch = box(2, 16, 45, 63) | ellipse(24, 18, 22, 18)
    shade(img, arch, ["1", "2", "3", "4"])
    for x, y in list(arch):
        if y % 7 == 0 or (x + (y // 7) * 5) % 12 == 0:
            img.put(x, y, "1")
    door = {(x, y) for x, y in box(9, 20, 38, 63) | ellipse(24, 21, 15, 14) if y >= 7}
    fill(img, door, "0")
    for x in range(10, 38, 5):  # the grille, its spikes at the foot
        for y in range(7, 60):
            if (x, y) in door:
                img.put(x, y, "2")
                img.put(x + 1, y, "1")
        img.put(x, 60, "4"), img.put(x, 61, "3")
    for y in range(14, 58, 8):
        for x in range(9, 39):
            if (x, y) in door:
                img.put(x, y, "2")
    img.outline(INK)
    return img


def banner(cloth, emblem):
    img = Canvas(16, 32)
    fill(img, box(1, 1, 14, 2), "B")
    fill(img, box(1, 1, 14, 1), "a")
    img.put(0, 1, "y"), img.put(15, 1, "y")
    pts = {(x, y) for x in range(3, 13) for y in range(3, 30) if y < 26 + (abs(x - 7.5) // 1 if x < 8 else abs(x - 7.5) // 1) - 0}
    pts = {(x, y) for x in range(3, 13) for y in range(3, 31) if y < 31 - abs(x + 0.5 - 8) * 1.1 or y < 24}
    for x, y in pts:
        k = cloth[1]
        if x == 3 or x == 12:
            k = cloth[0]
        if x == 4:
            k = cloth[2]
        img.put(x, y, k)
    for y in (5, 22):
        for x in range(3, 13):
            img.put(x, y, "y")
    for dx, dy in ((0, -3), (-1, -2), (1, -2), (-2, -1), (2, -1), (0, -1), (-1, 0), (1, 0), (0, 1), (0, 2),
                   (-2, 2), (2, 2)):
        img.put(8 + dx - 0.5, 13 + dy, emblem)
    img.outline(INK)
    return img


def narrow_window():
    img = Canvas(16, 32)
    pts = box(1, 6, 14, 31) | ellipse(8, 7, 6.5, 6)
    shade(img, pts, ["1", "2", "3", "4"])
    opening = {(x, y) for x, y in box(5, 7, 10, 27) | ellipse(8, 8, 3, 4) if y >= 4}
    night(img, opening, 9)
    fill(img, box(3, 27, 12, 28), "4")
    img.outline(INK)
    return img


def urn_pedestal():
    img = Canvas(16, 32)
    shade(img, box(4, 18, 11, 31), ["1", "2", "3", "4"])
    fill(img, box(2, 16, 13, 18), "3")
    fill(img, box(2, 16, 13, 16), "4")
    fill(img, box(2, 29, 13, 31), "2")
    shade(img, ellipse(8, 10, 5, 5) | box(6, 3, 9, 6), ["m", "a", "y", "Y"])
    fill(img, box(5, 2, 10, 3), "a")
    img.outline(INK)
    return img


def chest():
    img = Canvas(32, 16)
    body = box(6, 7, 25, 15)
    shade(img, body, ["b", "B", "a"])
    lid = {(x, y) for x, y in ellipse(15.5, 8, 10, 5) if y <= 7}
    shade(img, lid, ["b", "B", "a"])
    for x in (9, 22):
        for y in range(3, 16):
            if (x, y) in body or (x, y) in lid:
                img.put(x, y, "y")
                img.put(x + 1, y, "a")
    fill(img, box(14, 8, 17, 11), "y")
    img.put(15, 9, INK), img.put(15, 10, INK)
    fill(img, box(6, 7, 25, 7), "m")
    img.outline(INK)
    return img


def rubble():
    img = Canvas(32, 16)
    for x0, y0, x1, y1 in ((3, 10, 12, 15), (11, 8, 19, 15), (19, 11, 27, 15), (8, 6, 14, 9), (23, 8, 28, 11)):
        pts = box(x0, y0, x1, y1)
        shade(img, pts, ["1", "2", "3", "4"])
        for x in range(x0, x1 + 1):
            img.put(x, y0 + (y1 - y0) // 2, "1" if x % 5 else "2")
    img.outline(INK)
    return img


def skull_pile():
    img = Canvas(32, 16)
    for cx, cy in ((7, 11), (15, 12), (23, 11), (11, 6), (19, 6)):
        s = ellipse(cx, cy, 4, 3.5)
        shade(img, s, ["3", "4", "5", "w"])
        img.put(cx - 2, cy, INK), img.put(cx + 1, cy, INK), img.put(cx - 0.5, cy + 2, "3")
    img.outline(INK)
    return img


def chain(hook=False):
    img = Canvas(16, 16)
    for y in range(0, 16 if not hook else 11, 4):
        if (y // 4) % 2 == 0:
            for x, yy in ((7, y), (8, y), (6, y + 1), (9, y + 1), (6, y + 2), (9, y + 2), (7, y + 3), (8, y + 3)):
                img.put(x, yy, "3")
            img.put(6, y + 1, "4")
        else:
            for yy in range(y, y + 4):
                img.put(7, yy, "4"), img.put(8, yy, "2")
    if hook:
        for x, y in ((8, 11), (8, 12), (8, 13), (7, 14), (6, 14), (5, 13), (5, 12), (9, 14)):
            img.put(x, y, "3")
        img.put(5, 11, "4")
    img.outline(INK)
    return hang_clear(img)


def cage():
    img = Canvas(16, 16)
    img.line(8, 0, 8, 2, "3")
    for x in range(3, 13):
        img.put(x, 3, "2"), img.put(x, 14, "2")
    for x in (3, 6, 9, 12):
        for y in range(3, 15):
            img.put(x, y, "3")
    img.put(7, 12, "5"), img.put(8, 12, "5"), img.put(7, 11, "4")
    img.outline(INK)
    return hang_clear(img)


def pennant():
    img = Canvas(16, 16)
    fill(img, box(4, 2, 4, 15), "B")
    img.put(4, 1, "y")
    for y in range(2, 9):
        for x in range(5, 5 + int((9 - y) * 1.3) + 1):
            img.put(x, y, "r" if y < 5 else "m")
    img.put(6, 4, "y")
    img.outline(INK)
    return img


def weeds():
    img = Canvas(16, 16)
    for x0, h, lean in ((5, 6, -1), (7, 9, 0), (9, 7, 1), (11, 4, 2)):
        for t in range(h):
            img.put(x0 + lean * t / h, 15 - t, "g" if t < h - 2 else "l")
    img.outline(INK)
    return img


def wall_torch(f):
    img = Canvas(16, 16)
    fill(img, box(6, 8, 9, 9), "2")
    fill(img, box(7, 10, 8, 15), "B")
    fill(img, box(8, 10, 8, 15), "b")
    fill(img, box(5, 6, 10, 7), "1")
    o = img.copy()
    o.outline(INK)
    flame(o, 7.5, 5, 6, f)
    glow_halo(o, 7.5, 3, 6, "o", f)
    return o


def candles(f):
    img = Canvas(16, 16)
    for i, (x, h) in enumerate(((4, 5), (8, 8), (12, 4))):
        fill(img, box(x - 1, 16 - h, x, 15), "5")
        img.put(x - 1, 16 - h, "w")
        img.put(x, 16 - h + 1, "4")
    fill(img, box(1, 15, 14, 15), "a")
    o = img.copy()
    o.outline(INK)
    for i, (x, h) in enumerate(((4, 5), (8, 8), (12, 4))):
        flame(o, x - 0.5, 14 - h, 3, (f + i) % 4, ("o", "y", "Y", "w"))
    glow_halo(o, 8, 6, 6, "y", f)
    return o


def stone_lump():
    img = Canvas(16, 16)
    shade(img, poly([(3, 15), (4, 10), (9, 9), (13, 11), (13, 15)]), ["1", "2", "3", "4"])
    return img.outline(INK)


def goblet():
    img = Canvas(16, 16)
    shade(img, {(x, y) for x, y in ellipse(8, 7, 4, 3.5) if y >= 6} | box(7, 10, 8, 13) | box(5, 14, 10, 15),
          ["a", "y", "Y"])
    img.put(6, 7, "r"), img.put(10, 8, "u")
    return img.outline(INK)


def potion():
    img = Canvas(16, 16)
    shade(img, ellipse(8, 11.5, 4, 4), ["v", "V", "i", "p"])
    fill(img, box(7, 5, 8, 7), "4")
    fill(img, box(7, 4, 8, 4), "B")
    img.put(6, 10, "w")
    return img.outline(INK)


def book():
    img = Canvas(16, 16)
    fill(img, box(2, 11, 13, 15), "m")
    fill(img, box(3, 11, 13, 13), "5")
    fill(img, box(2, 11, 2, 15), "r")
    for x in range(4, 13, 2):
        img.put(x, 12, "4")
    fill(img, box(4, 8, 12, 10), "u")
    fill(img, box(5, 8, 12, 9), "5")
    return img.outline(INK)


def candle():
    img = Canvas(16, 16)
    fill(img, box(7, 8, 8, 14), "5")
    fill(img, box(5, 14, 10, 15), "a")
    img.put(7, 8, "w")
    img.outline(INK)
    flame(img, 7.5, 7, 3, 0, ("o", "y", "Y", "w"))
    return img


def helmet():
    img = Canvas(16, 16)
    shade(img, {(x, y) for x, y in ellipse(8, 12, 6, 6) if y <= 15}, ["1", "2", "3", "4"])
    fill(img, box(4, 11, 12, 11), "0")
    fill(img, box(7, 8, 8, 15), "2")
    img.put(8, 6, "r"), img.put(8, 5, "r"), img.put(9, 4, "m")
    return img.outline(INK)


def castle_tileset():
    ground = castle_bricks()
    rock = dark_ashlar()
    return world_tileset(
        "ts_castle", ["The castle: grey stone bricks under flagstone copings, dark ashlar, lava,",
                      "banners, torches, windows onto the night, chains and skulls."], "0",
        ["bg_castle_sky -216", "bg_castle_clouds -190 hspeed -0.08", "bg_castle_towers -150",
         "bg_castle_hall -200"],
        materials((ground, [variant_crack, variant_moss, variant_grate], [variant_crack, variant_rune]),
                  (rock, [variant_crack, variant_rune, variant_skull], [variant_crack, variant_rune]),
                  polished(rock))
        + pieces(water(["N", "u"], "c", "C", ["c", "u"], 16), deep("v", "V", "i", "N", 17),
                 whirl("2", "1", "3", "3"), belts(["1", "2", "3"], ["0", "1"], "o"), hazard=lava(True),
                 planks=plank_tiles(under="2"), ladder=ladder_tiles(["1", "3"], ["1", "2", "4"])),
        [("pennant", "plant_1", swaying(pennant())),
         ("weeds", "plant_2", swaying(weeds())),
         ("torch", "glow_1", strip(wall_torch)),
         ("candles", "glow_2", strip(candles)),
         ("window", "big_1", arched_window()),
         ("portcullis", "big_2", portcullis()),
         ("banner", "tall_1", banner(["m", "r", "o"], "y")),
         ("violet_banner", "tall_2", banner(["v", "V", "i"], "y")),
         ("slit_window", "tall_3", narrow_window()),
         ("urn", "tall_4", urn_pedestal()),
         ("skulls", "wide_1", skull_pile()),
         ("rubble", "wide_2", rubble()),
         ("chest", "wide_3", chest()),
         ("bones", "wide_4", bones(["4", "5"], "3")),
         ("chain", "hang_1", chain()),
         ("hook", "hang_2", chain(True)),
         ("cobweb", "hang_3", hang_clear(cobweb("4"))),
         ("cage", "hang_4", cage()),
         ("skull", "small_1", skull(["4", "5"], "3")),
         ("stone", "small_2", stone_lump()),
         ("pebbles", "small_3", pebbles(["1", "2", "3"])),
         ("goblet", "small_4", goblet()),
         ("potion", "small_5", potion()),
         ("book", "small_6", book()),
         ("candle", "small_7", candle()),
         ("helmet", "small_8", helmet())])


def castle_backgrounds():
    out = []
    w = 384
    sky = Canvas(w, 208)
    strip = sky_strip(16, 208, [(0, "0"), (70, "0"), (120, "N"), (170, "v"), (207, "V")])
    for y in range(208):
        for x in range(w):
            sky.px[y][x] = strip.px[y][x % 16]
    for i in range(90):
        x, y = int(noise(i, 0, 41) * w), int(noise(i, 1, 41) * 150)
        sky.px[y][x] = "w" if i % 5 == 0 else ("5" if i % 2 else "4")
        if i % 11 == 0:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                sky.wput(x + dx, y + dy, "4")
    for x, y in ellipse(300, 40, 13, 13):
        sky.wput(x, y, "Y")
    for x, y in ellipse(300, 40, 13, 13):
        if mix(x, y, 0.25) and (x - 300) + (y - 40) > 4:
            sky.wput(x, y, "y")
    for x, y in ellipse(296, 36, 3, 2):
        sky.wput(x, y, "y")
    for x, y in ellipse(305, 46, 2, 2):
        sky.wput(x, y, "y")
    out.append(("bg_castle_sky", ["The night over the castle: black overhead, dusk at the horizon, stars",
                                  "and the moon. Tiled across."], sky))

    clouds = Canvas(w, 80)
    for i, (cx, cy, ln) in enumerate(((60, 30, 90), (210, 50, 70), (320, 22, 60))):
        for x in range(int(cx - ln / 2), int(cx + ln / 2)):
            t = abs(x - cx) / (ln / 2)
            thick = int(6 * (1 - t * t)) + 1
            for y in range(cy - thick, cy + 2):
                clouds.wput(x, y, "v" if y < cy - thick + 2 else "1")
                if y == cy - thick and noise(x, 0, 44) > 0.3:
                    clouds.wput(x, y, "V")
    out.append(("bg_castle_clouds", ["Night clouds, their tops lit by the moon, drifting (hspeed); they meet",
                                     "across the picture's edges."], clouds))

    towers = Canvas(w, 150)
    h = ridge(w, 110, [(10, 2, 0.5), (6, 5, 1.2)])
    for x in range(w):
        for y in range(150):
            if y >= h[x]:
                towers.px[y][x] = "v" if mix(x, y, 0.7) else "1"
    for i, (cx, half, top, roof) in enumerate(((70, 10, 40, True), (110, 16, 70, False), (150, 7, 30, True),
                                               (250, 12, 55, True), (300, 20, 85, False), (350, 8, 45, True))):
        for y in range(top, 150):
            for dx in range(-half, half + 1):
                k = "1" if dx > -half + 2 else "2"
                if not roof and y < top + 4 and (dx + half) % 6 < 3:
                    k = None
                if k:
                    towers.wput(cx + dx, y, k)
        if roof:
            for y in range(top - half * 2, top):
                hw = (y - top + half * 2) / 2
                for dx in range(-int(hw) - 1, int(hw) + 2):
                    towers.wput(cx + dx, y, "v" if dx < 0 else "1")
        for j in range(3):  # lit windows
            wy = top + 8 + j * 14
            if wy < 140 and noise(i, j, 45) > 0.3:
                for dy in range(3):
                    towers.wput(cx - 1, wy + dy, "y" if dy else "o")
                    towers.wput(cx, wy + dy, "o")
    out.append(("bg_castle_towers", ["The castle's towers far off against the night, a few windows lit;",
                                     "tiled across."], towers))

    hall = Canvas(w, 240)
    # a colonnade: pillars every 96 px holding arches; the night shows between
    for x in range(w):
        p = x % 96
        for y in range(240):
            opening = 12 <= p <= 84 and y <= 204 and (y >= 84 or math.hypot((p - 48) / 36.5, (y - 84) / 30) <= 1)
            if opening:
                continue
            k = "1"
            course = y // 8
            if y % 8 == 0 or (x + (course % 2) * 8) % 16 == 0:
                k = "0"
            # the arch's rim and the pillars' lit edges
            rim = 12 <= p <= 84 and y < 84 and math.hypot((p - 48) / 38.5, (y - 84) / 32) <= 1
            if rim or p in (10, 11):
                k = "2"
            if p in (85, 86):
                k = "0"
            if y > 204:
                k = "2" if y < 207 else ("0" if mix(x, y, 0.5) else "1")
            hall.px[y][x] = k
    for i in range(4):  # banners hung on the pillars
        cx = i * 96 + 96 if i < 3 else 0
        for y in range(26, 80):
            for dx in range(-6, 7):
                if y > 74 - abs(dx):
                    continue
                k = "m" if abs(dx) > 4 else "r"
                if y in (30, 70):
                    k = "y"
                hall.wput(cx + dx, y, k)
        for dx in range(-7, 8):
            hall.wput(cx + dx, 25, "B")
    out.append(("bg_castle_hall", ["The castle's hall just behind the play: pillars and arches with the",
                                   "night beyond, banners on the pillars. Tiled across."], hall))
    return out


def tilesets():
    return [castle_tileset()]


def backgrounds():
    return credited(castle_backgrounds())
