"""The pieces the worlds' tilesets and background layers are drawn from.

A world module (forest.py, desert.py ...) describes its two ground materials
(a fill that repeats every 16 pixels, a crust on top, edges on the sides and
below), its water, hazards and decorations with the painters here, and
world_tileset lays their pictures out as the roles of the layout every world
shares.
"""
import math

from drawing import BAYER, INK, Canvas, Tileset, box, dither, ellipse, fill, mix, noise, poly, shade, strip


# -------------------------------------------------------------- materials


class Material:
    """A ground material: fill(x, y) repeats every 16 pixels; top(d, x, y),
    side(d, x, y, east) and bottom(d, x, y) give the crust and edges at depth d
    (1 next to the air) or None for the fill."""

    def __init__(self, fill, top, side, bottom, round_corners=True):
        self.fill, self.top, self.side, self.bottom = fill, top, side, bottom
        self.round_corners = round_corners


# Offsets to the nearest air, nearest first; straight up wins a tie, so that
# crusts stay on top. Seven pixels at most, so an 8 x 8 quarter of a tile
# depends only on the three cells beside it: the blob tiles the art build
# composes from quarters then match the drawn ones.
_REACH = 7
_OFFSETS = sorted(
    ((dx, dy) for dy in range(-_REACH, _REACH + 1) for dx in range(-_REACH, _REACH + 1)
     if (dx, dy) != (0, 0) and dx * dx + dy * dy <= _REACH * _REACH + 1),
    key=lambda o: (o[0] ** 2 + o[1] ** 2, o[1] >= 0, abs(o[0])))


def render(mat, w, h, solid, variant=None):
    """Draws a w x h area of the material: solid(x, y) tells material from
    air, also beyond the area. variant(img) may add to the inside."""
    img = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            if not solid(x, y):
                continue
            k = None
            for dx, dy in _OFFSETS:
                if solid(x + dx, y + dy):
                    continue
                if dy < 0 and -dy >= abs(dx):
                    k = mat.top(max(-dy, abs(dx)), x, y)
                elif dy > 0 and dy >= abs(dx):
                    k = mat.bottom(dy, x, y)
                else:
                    k = mat.side(abs(dx), x, y, dx > 0)
                break
            if k is None:
                k = mat.fill(x % 16, y % 16)
            if mat.round_corners:
                air = sum(not solid(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
                if air >= 5:
                    continue
            img.px[y][x] = k
    if variant:
        variant(img)
    return img


def rim(*keys):
    """An edge rule for a material: keys[0] next to the air, keys[1] one
    pixel in, and so on; then the fill."""
    def rule(d, *_):
        return keys[d - 1] if d <= len(keys) else None
    return rule


def island(mat):
    return render(mat, 48, 48, lambda x, y: 0 <= x < 48 and 0 <= y < 48)


def cross(mat):
    return render(mat, 16, 16, lambda x, y: (0 <= x < 16) or (0 <= y < 16))


def full(mat, variant=None):
    return render(mat, 16, 16, lambda x, y: True, variant)


def topped(mat, variant=None):
    return render(mat, 16, 16, lambda x, y: y >= 0, variant)


# Surfaces of the slopes, the top row of material in each column, as the
# masks have them: 1:1 along the diagonal, 2:1 two pixels a column, then flat.
def slope_top(kind, x):
    if kind == "1x1_right":
        return 15 - x
    if kind == "1x1_left":
        return x
    if kind == "2x1_right":
        return max(0, 14 - 2 * x)
    return max(0, 2 * x - 16)  # 2x1_left


def slope_pair(mat, kind):
    """The slope tile and the tile under it, drawn as one 16 x 32 picture with
    the flat ground it meets: low ground level with the under tile's top on
    its low side, high ground level with the slope's top on the other."""
    right = kind.endswith("right")

    def solid(x, y):
        if x < 0:
            return y >= (16 if right else 0)
        if x >= 16:
            return y >= (0 if right else 16)
        return y >= slope_top(kind, x)

    both = render(mat, 16, 32, solid)
    return both.crop(0, 0, 16, 16), both.crop(0, 16, 16, 16)


# ------------------------------------------------------------- the sheet

# The roles of the pieces every world has, in the order they are drawn.
PLANKS = ("plank_left", "plank", "plank_right", "plank_single")
LADDER = ("ladder_top", "ladder", "ladder_bottom")
WATER = ("water_top", "water")
DEEP = ("deep_top", "deep", "deep_under")
SAND = ("sand_top", "sand")
HAZARD = ("hazard_top", "hazard")
BELTS = ("belt_right_l", "belt_right", "belt_right_r", "belt_left_l", "belt_left", "belt_left_r")

# The decorations' roles by family, as the header lists them.
DECO_FAMILIES = ("big", "tall", "wide", "hang", "small", "plant", "glow")

DRAWN_BY = "Drawn by tools/art/draw_worlds.py"
NOTE = [DRAWN_BY + " in the layout every world shares",
        "(docs/ART.md); edit the script and run it again rather than this file."]


def world_tileset(name, about, colour, backgrounds, tiles, decos, note=NOTE):
    """A world's tileset: `tiles` are the (role, picture) pairs of its
    terrain and pieces and `decos` the (name, role, picture) of its
    decorations, each drawn in the order given; the header names the
    decorations family by family."""
    ts = Tileset(name, about + note)
    ts.line("colour " + colour)
    for b in backgrounds:
        ts.line("background " + b)

    def place(deco):
        family, n = deco[1].rsplit("_", 1)
        return DECO_FAMILIES.index(family), int(n)
    for deco_name, role, _ in sorted(decos, key=place):
        ts.line("deco %s %s" % (deco_name, role))
    for role, img in tiles:
        ts.draw(role, img)
    for _, role, img in decos:
        ts.draw(role, img)
    return ts


def credited(layers):
    """Background layers (name, about, picture) with the line saying what
    draws them."""
    return [(name, about + [DRAWN_BY + "."], img) for name, about, img in layers]


def materials(ground, rock, slide):
    """The terrain's tiles: ground and rock are (material, three functions
    that add to a plain fill tile, two that add to a top tile), slide the
    material of the sliding slopes."""
    tiles = ground_tiles("ground", *ground) + slope_tiles(ground[0])
    return tiles + ground_tiles("rock", *rock) + slide_tiles(slide)


def ground_tiles(prefix, mat, alts, top_alts):
    """A material's island, cross and variants."""
    tiles = [(prefix + "_island", island(mat)), (prefix + "_ne_se_sw_nw", cross(mat))]
    tiles += [("%s_alt%d" % (prefix, i + 1), full(mat, a)) for i, a in enumerate(alts)]
    return tiles + [("%s_N_alt%d" % (prefix, i + 1), topped(mat, a)) for i, a in enumerate(top_alts)]


def slope_tiles(mat):
    tiles = []
    for kind in ("1x1_right", "1x1_left", "2x1_right", "2x1_left"):
        s, u = slope_pair(mat, kind)
        tiles += [("slope_" + kind, s), ("under_" + kind, u)]
    return tiles


def slide_tiles(mat):
    tiles = []
    for way in ("right", "left"):
        s, u = slope_pair(mat, "1x1_" + way)
        tiles += [("slide_" + way, s), ("under_slide_" + way, u)]
    return tiles


def pieces(water, deep, sand, belts, hazard=None, planks=None, ladder=None, spikes=None):
    """The tiles of the pieces every world has, from their pictures: water
    (top, body), deep (top, body, under), sand and hazard (top, body), the
    six belts, the four planks, the three ladder tiles and the spikes
    pointing up (turned for the other ways). Planks, ladder and spikes left
    out are the wooden and steel ones most worlds share."""
    up = spikes or needle_spikes()
    tiles = list(zip(PLANKS, planks or plank_tiles())) + list(zip(LADDER, ladder or ladder_tiles()))
    tiles += [("spikes_up", up), ("spikes_down", up.vflip()), ("spikes_right", up.rot_cw()),
              ("spikes_left", up.rot_cw().flip())]
    tiles += list(zip(WATER, water)) + list(zip(DEEP, deep)) + list(zip(SAND, sand))
    return tiles + list(zip(HAZARD, hazard or ())) + list(zip(BELTS, belts))


# ---------------------------------------------------------- common pieces


def frames(fn, n=4, w=16, h=16):
    """An animation: fn(img, frame) draws each of n frames on a blank picture."""
    def frame(f):
        img = Canvas(w, h)
        fn(img, f)
        return img
    return strip(frame, n)


def needle_spikes(body=("2", "3", "4"), tip="w", base=("1", "2")):
    """A bed of four needle spikes pointing up on a plate: body is a ramp of
    three keys (dark to light; lit on the left), tip the bright key for their
    points, base two keys for the plate. Steel by default."""
    img = Canvas(16, 16)
    for x0 in (0, 4, 8, 12):
        cx = x0 + 2
        for y in range(1, 12):
            t = (y - 1) / 10
            half = 0.3 + 1.7 * t
            for x in range(x0, x0 + 4):
                d = x + 0.5 - cx
                if abs(d) > half:
                    continue
                k = body[2] if d < -0.6 else (body[1] if d < 0.6 else body[0])
                if half < 0.9:
                    k = tip
                img.put(x, y, k)
        img.put(cx - 1, 1, tip), img.put(cx - 1, 2, tip), img.put(cx, 3, tip)
    img.rect(0, 12, 15, 13, base[1])
    img.rect(0, 14, 15, 15, base[0])
    for x in (2, 6, 10, 14):
        img.put(x, 13, base[0])
    img.outline(INK)
    for x in range(16):  # the plate reaches the tile's edges
        img.put(x, 12, base[1] if img.get(x, 12) == INK else img.get(x, 12))
        img.put(x, 15, INK)
    return img


def belt_frame(way, part, f, metal, band, mark):
    """One frame of a conveyor belt tile: part is 'l', 'm' or 'r' (an end with
    its roller, or the run between); way +1 runs right. metal: dark, mid and
    light keys of the housing; band: the belt's dark and light keys; mark the
    arrows' key. Marks step 2 px a frame over an 8 px cycle."""
    d0, d1, d2 = metal
    img = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            end = (part == "l" and x < 8) or (part == "r" and x >= 8)
            if end:
                r = math.hypot(x + 0.5 - 8, y + 0.5 - 8)
                if r > 8:
                    continue
                if r > 7.2:
                    k = INK
                elif r > 5.2:
                    k = band[1] if y < 8 else band[0]
                elif r > 4.4:
                    k = INK
                else:
                    k = d1 if r > 1.5 else d2
                img.px[y][x] = k
                continue
            if y in (0, 4, 12, 15):
                k = INK
            elif y <= 3:
                k = band[1]
            elif y >= 13:
                k = band[0]
            elif y == 5:
                k = d2
            elif y == 11:
                k = d0
            else:
                k = d1
            img.px[y][x] = k
    for x in range(16):
        if (part == "l" and x < 8) or (part == "r" and x >= 8):
            continue
        # a chevron 3 px across pointing the belt's way, one every 8 px
        p = (x - 2 * f * way) % 8
        q = p if way > 0 else 2 - p
        if q == 0:
            img.px[1][x] = img.px[3][x] = mark
        elif q == 1:
            img.px[1][x] = img.px[2][x] = img.px[3][x] = mark
        elif q == 2:
            img.px[2][x] = mark
        if (x + 2 * f * way) % 8 in (0, 1):
            img.px[13][x] = d0
        if x % 8 == 4:
            img.px[8][x] = d2
            img.px[9][x] = d0
    if part in ("l", "r"):
        # spokes turning the belt's way, a quarter turn over the four frames
        ang = f * way * math.pi / 8
        for r in (1.5, 2.5, 3.5):
            for a in (ang, ang + math.pi / 2, ang + math.pi, ang + 3 * math.pi / 2):
                img.put(7.5 + r * math.cos(a) - 0.5, 7.5 + r * math.sin(a) - 0.5, d0)
        img.px[7][7] = img.px[8][8] = img.px[7][8] = img.px[8][7] = d2
    return img


def belts(metal, band, mark):
    """The six belt tiles, right-running then left-running, each end, run and
    end (the roles of BELTS)."""
    return [strip(lambda f: belt_frame(way, part, f, metal, band, mark))
            for way in (1, -1) for part in ("l", "m", "r")]


def sway(img, f, amount=1):
    """The picture bent by the wind in frame f: its top moves most."""
    off = [0, 1, 0, -1][f] * amount
    h = img.h
    out = Canvas(img.w, img.h)
    for y in range(img.h):
        shift = int(round(off * (h - y) / h))
        for x in range(img.w):
            if img.px[y][x]:
                out.put(x + shift, y, img.px[y][x])
    return out


def swaying(img):
    """A plant's four frames in the wind."""
    return strip(lambda f: sway(img, f))


def ladder_tiles(rail=("b", "B"), rung=("b", "B", "a")):
    """ladder_top, ladder and ladder_bottom: two rails (dark, light keys) with
    rungs (dark, mid, light) every 8 px, in the ink outline; wooden by
    default."""
    out = []
    for part in ("top", "mid", "bottom"):
        img = Canvas(16, 16)
        y0 = 1 if part == "top" else 0
        for x0 in (2, 12):
            for y in range(y0, 16 if part != "bottom" else 15):
                img.put(x0, y, rail[1])
                img.put(x0 + 1, y, rail[0])
        for y in (5, 13):
            for x in range(4, 12):
                img.put(x, y - 1, rung[2] if x % 4 else rung[1])
                img.put(x, y, rung[1])
                img.put(x, y + 1, rung[0])
        if part == "bottom":
            for x0 in (1, 11):
                img.rect(x0, 14, x0 + 3, 14, rail[0])
        img.outline(INK)
        out.append(img)
    return out


def sky_strip(w, h, stops):
    """A sky in bands: stops are (row, key); between two stops the ordered
    dither mixes their keys."""
    img = Canvas(w, h)
    for y in range(h):
        for i in range(len(stops) - 1):
            (y0, k0), (y1, k1) = stops[i], stops[i + 1]
            if y0 <= y < y1 or (i == len(stops) - 2 and y >= y1):
                t = min(1.0, max(0.0, (y - y0) / max(1, y1 - y0)))
                for x in range(w):
                    img.px[y][x] = dither(k0, k1, t, x, y)
                break
    return img


def ridge(w, base, waves, seed=0):
    """A height for each column that repeats across w: base plus sine waves
    (amplitude, whole cycles across w, phase)."""
    out = []
    for x in range(w):
        v = base
        for amp, cycles, phase in waves:
            v += amp * math.sin(2 * math.pi * cycles * x / w + phase)
        out.append(v)
    return out


# ------------------------------------------------------------ decorations


def stone(img, cx, cy, rx, ry, ramp):
    shade(img, ellipse(cx, cy, rx, ry), ramp)


def sign(wood, board_text, post_dark):
    """A wooden sign on a post (1 x 2 tiles), an arrow pointing on."""
    img = Canvas(16, 32)
    fill(img, box(7, 14, 8, 31), wood[1])
    fill(img, box(8, 14, 8, 31), post_dark)
    board = box(1, 8, 13, 16) | box(14, 10, 14, 14) | {(15, 12)}
    shade(img, board, wood)
    for x in range(3, 12):
        if x % 3:
            img.put(x, 11, board_text)
    for x in range(3, 10):
        img.put(x, 13, board_text)
    img.outline(INK)
    return img


def log(ramp, end, ring, moss=None):
    """A log lying on the ground (2 x 1 tiles), its cut end to the left."""
    img = Canvas(32, 16)
    body = box(5, 6, 29, 15) - {(29, 6), (29, 15)}
    shade(img, body, ramp)
    for x in range(7, 29, 5):
        img.put(x, 9, ramp[0]), img.put(x + 1, 9, ramp[0])
        img.put(x + 2, 12, ramp[0])
    face = ellipse(5.5, 10.5, 3.6, 5)
    fill(img, face, end)
    for x, y in ellipse(5.5, 10.5, 2, 3):
        img.put(x, y, ring)
    img.put(5, 10, end)
    if moss:
        for x in range(9, 27):
            if noise(x, 0, 7) > 0.35:
                img.put(x, 6, moss[1])
            if noise(x, 1, 7) > 0.6:
                img.put(x, 7, moss[0])
    img.outline(INK)
    return img


def mushroom(img, x, y, h, cap_r, cap, spots, stem):
    """A mushroom whose stem stands at (x, y): cap is a ramp, spots a key."""
    fill(img, box(x - 1, y - h, x, y), stem[1])
    img.put(x, y - h + 1, stem[0])
    capp = {(px, py) for px, py in ellipse(x, y - h, cap_r, cap_r * 0.75) if py <= y - h}
    shade(img, capp, cap)
    for dx, dy in ((-cap_r * 0.5, -cap_r * 0.35), (cap_r * 0.3, -cap_r * 0.55), (cap_r * 0.55, -0.5)):
        if spots:
            img.put(x + dx, y - h + dy, spots)


def hang_clear(img):
    """Hung decorations meet their ceiling: no outline along the top row."""
    for x in range(img.w):
        if img.get(x, 0) == INK:
            img.clear(x, 0)
    return img


def vine(length, leaf, stem, flower=None, seed=0):
    """A vine hung from the top of its tile."""
    img = Canvas(16, 16)
    for y in range(min(16, length)):
        x = 7 + round(1.5 * math.sin(y * 0.7 + seed))
        img.put(x, y, stem)
        if y % 3 == 1:
            side = 1 if (y // 3 + seed) % 2 else -1
            img.put(x + side, y, leaf[1]), img.put(x + 2 * side, y, leaf[1])
            img.put(x + 2 * side, y + 1, leaf[0]), img.put(x + side, y - 1, leaf[2])
    if flower:
        y = min(15, length) - 2
        x = 7 + round(1.5 * math.sin(y * 0.7 + seed))
        for dx, dy in ((0, -1), (1, 0), (-1, 0), (0, 1)):
            img.put(x + dx, y + dy, flower[0])
        img.put(x, y, flower[1])
    return hang_clear(img.outline(INK))


def canopy(img, blobs, ramp, seed=0):
    """Leaves as overlapping blobs (cx, cy, rx, ry), each lit from the top
    left; a speckle of the light key on the lit side."""
    allp = set()
    for cx, cy, rx, ry in blobs:
        allp |= ellipse(cx, cy, rx, ry)
    for x, y in allp:
        img.put(x, y, ramp[1])
    for cx, cy, rx, ry in blobs:
        pts = ellipse(cx, cy, rx, ry)
        for x, y in pts:
            dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            lit = -(dx * 0.6 + dy * 0.8)
            k = ramp[1]
            if lit > 0.45:
                k = ramp[2] if noise(x, y, seed) > 0.25 else ramp[1]
            if lit > 0.8 and len(ramp) > 3 and noise(x, y, seed + 1) > 0.5:
                k = ramp[3]
            if lit < -0.55:
                k = ramp[0]
            img.put(x, y, k)
    return allp


def bones(bone, shadow):
    """A skull and two bones lying on the ground (2 x 1 tiles)."""
    img = Canvas(32, 16)
    skull = ellipse(9, 9.5, 5, 4.5) | box(6, 11, 12, 14)
    shade(img, skull, [shadow, bone[0], bone[1]])
    for x, y in ((7, 9), (8, 9), (7, 10), (11, 9), (12, 9), (11, 10)):
        img.put(x, y, INK)
    img.put(9, 12, INK)
    for x in (7, 9, 11):
        img.put(x, 14, shadow)
    for (x0, y0, x1, y1) in ((17, 14, 29, 11), (18, 10, 28, 14)):
        img.line(x0, y0, x1, y1, bone[0])
        img.line(x0, y0 - 1, x1, y1 - 1, bone[1])
        for ex, ey in ((x0, y0), (x1, y1)):
            img.put(ex - 1, ey, bone[1]), img.put(ex + 1, ey - 1, bone[1])
    img.outline(INK)
    return img


def skull(bone, shadow):
    img = Canvas(16, 16)
    s = ellipse(8, 9.5, 5, 4.5) | box(5, 11, 11, 15)
    shade(img, s, [shadow, bone[0], bone[1]])
    for x, y in ((6, 9), (7, 9), (6, 10), (7, 10), (10, 9), (11, 9), (10, 10), (11, 10)):
        img.put(x - 0.5, y, INK)
    img.put(8, 12, INK)
    for x in (6, 8, 10):
        img.put(x, 15, shadow)
    img.outline(INK)
    return img


def crystal(main, light, dark, h=10, lean=0):
    img = Canvas(16, 16)
    for i, (cx, hh, w) in enumerate(((8, h, 3), (4.5, h * 0.6, 2), (11.5, h * 0.7, 2))):
        pts = poly([(cx - w, 16), (cx - w, 16 - hh + w), (cx + lean * (i == 0), 16 - hh),
                    (cx + w, 16 - hh + w), (cx + w, 16)])
        for x, y in pts:
            img.put(x, y, light if x + 0.5 < cx else main)
            if x + 0.5 > cx + w - 1:
                img.put(x, y, dark)
        img.put(cx - 1, 16 - hh + w + 1, "w")
    img.outline(INK)
    return img


def lone_stone(ramp):
    """A stone lying on the ground, shaded along ramp."""
    img = Canvas(16, 16)
    stone(img, 8, 12.5, 5, 3.5, ramp)
    return img.outline(INK)


def stalactite(points, ramp, glint=None):
    """A pointed rock hung from the ceiling: the polygon shaded along ramp,
    a glint (x, y, key) on it."""
    img = Canvas(16, 16)
    shade(img, poly(points), ramp)
    if glint:
        img.put(*glint)
    return hang_clear(img.outline(INK))


def pebbles(ramp):
    img = Canvas(16, 16)
    for cx, cy, r in ((4, 13.5, 2.2), (9, 14, 1.8), (12.5, 13, 2.5), (7, 12, 1.2)):
        shade(img, ellipse(cx, cy, r, r * 0.8), ramp)
    img.outline(INK)
    return img


def rock_pile(ramp):
    img = Canvas(32, 16)
    for cx, cy, rx, ry in ((9, 11, 7, 5), (19, 12, 6, 4), (25, 13, 4, 3), (15, 14, 4, 2.5)):
        shade(img, ellipse(cx, cy, rx, ry), ramp)
    img.outline(INK)
    return img


def glow_halo(img, cx, cy, r, k, f, seed=0):
    """A dithered halo round a light; its size breathes with the frame."""
    rr = r + [0, 0.7, 0.3, -0.4][f]
    for y in range(img.h):
        for x in range(img.w):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d < rr and img.get(x, y) is None and BAYER[y % 4][x % 4] < 16 * (1 - d / rr) * 0.7:
                img.put(x, y, k)


# ------------------------------------------------------ textures and terrain


def variant_stone(img):
    """A variant of a fill tile: a grey stone sunk in it."""
    shade(img, ellipse(8, 8, 3, 2.2), ["1", "2", "3"])


def tile_pattern(fn):
    """A 16 x 16 texture drawn by fn(img) with wrapping, read as fill(x, y)."""
    img = Canvas(16, 16)
    fn(img)
    return lambda x, y: img.px[y % 16][x % 16]


def clods(img, base, dark, light, seed, count=7, speck=None):
    """Earth: clods with a lit top, spread over the tile so they neither bunch
    nor line up: one in each of `count` of the sixteen 4 x 4 cells, jittered."""
    for y in range(16):
        for x in range(16):
            img.px[y][x] = base
    cells = sorted(range(16), key=lambda c: noise(c, 9, seed))[:count]
    for i, c in enumerate(cells):
        x = (c % 4) * 4 + int(noise(i, 0, seed) * 3)
        y = (c // 4) * 4 + int(noise(i, 1, seed) * 3)
        w = 2 + int(noise(i, 2, seed) * 2)
        for dx in range(w):
            img.px[y % 16][(x + dx) % 16] = dark
            img.px[(y + 1) % 16][(x + dx + 1) % 16] = dark
        img.px[(y - 1) % 16][x % 16] = light
        img.px[(y - 1) % 16][(x + 1) % 16] = light
    if speck:
        for i in range(5):
            img.px[int(noise(i, 5, seed) * 16)][int(noise(i, 6, seed) * 16)] = speck


def cobbles(img, cells, edge, face, lit, shadow, seed):
    """Rounded stones packed across the tile, wrapping: each point of cells is
    a stone's middle; the pixels nearest two stones make the joints."""
    for y in range(16):
        for x in range(16):
            ds = []
            for cx, cy in cells:
                best = min(math.hypot(x - cx - ox, y - cy - oy) for ox in (-16, 0, 16) for oy in (-16, 0, 16))
                ds.append(best)
            ds.sort()
            gap = ds[1] - ds[0]
            if gap < 1.2:
                k = edge
            elif gap < 2.4:
                # the joint's lit or shaded side: above-left of a stone is lit
                k = shadow
            else:
                k = face
            img.px[y][x] = k
    # light on the top left of every stone
    for y in range(16):
        for x in range(16):
            if img.px[y][x] == face and img.px[(y - 2) % 16][x] in (edge, shadow):
                img.px[y][x] = lit
            elif img.px[y][x] == shadow and img.px[(y + 2) % 16][x] == face and img.px[(y - 1) % 16][x] == edge:
                img.px[y][x] = face


def water(body, light, shine, surf, seed):
    """water_top and water: body colour, drifting light streaks, a bright
    moving surface."""

    def body_frame(img, f, top):
        for y in range(16):
            for x in range(16):
                img.put(x, y, body[0] if y > 9 else body[1])
        for y in range(2 if top else 0, 16):
            for x in range(16):
                if y > 9 and mix(x, y, 0.5):
                    img.put(x, y, body[1])
        for y, ln in ((4, 3), (8, 4), (12, 3)):
            x0 = (int(noise(y, 0, seed) * 16) + f * 4 * (1 if y % 8 else -1)) % 16
            for i in range(ln):
                img.put((x0 + i) % 16, y, light)
        if top:
            for x in range(16):
                wave = math.sin(2 * math.pi * (x + 4 * f) / 16)
                img.put(x, 0, surf[0] if wave > 0.3 else None)
                if wave <= 0.3:
                    img.clear(x, 0)
                img.put(x, 1, surf[1] if wave > -0.5 else surf[0])
                img.put(x, 2, surf[0] if wave > 0 else light)
            for x in range(16):
                if (x + 4 * f) % 16 in (3, 4, 11):
                    img.put(x, 1, shine)

    return (frames(lambda img, f: body_frame(img, f, True)), frames(lambda img, f: body_frame(img, f, False)))


def deep(body, swirl, glint, upper, seed):
    """deep_top, deep and deep_under: the dark water with a turning swirl."""

    def frame(img, f, kind):
        for y in range(16):
            for x in range(16):
                img.put(x, y, body)
        # a swirl of two arcs that turns with the frames
        for cx, cy, s in ((4, 9, 0), (12, 3, 2)):
            a0 = f * math.pi / 2 + s
            for i in range(10):
                a = a0 + i * 0.45
                r = 1 + i * 0.3
                img.put((cx + r * math.cos(a)) % 16, (cy + r * math.sin(a)) % 16, swirl)
        img.put((3 + 4 * f) % 16, 13, glint)
        if kind == "top":
            for x in range(16):
                wave = math.sin(2 * math.pi * (x + 4 * f) / 16)
                if wave <= 0.2:
                    img.clear(x, 0)
                else:
                    img.put(x, 0, swirl)
                img.put(x, 1, swirl if wave > -0.4 else body)
        if kind == "under":
            for y in range(6):
                for x in range(16):
                    if mix(x, y, 1 - y / 6):
                        img.put(x, y, upper)

    return [frames(lambda img, f, k=k: frame(img, f, k)) for k in ("top", "mid", "under")]


def quicksand(base, ring, light, surf, film=None):
    """sand_top and sand: chevrons sinking into the sand, 4 px a frame. A bog
    gives a film (sheen, glint, murk): its top is then a wet skin of standing
    water, a sheen line whose glints drift 2 px a frame over dark murk, with a
    bubble rising to burst on it, so the bog never reads as earth."""

    def frame(img, f, top):
        for y in range(16):
            for x in range(16):
                img.put(x, y, base)
        for y in range(16):
            for x in range(16):
                yy = (y - 4 * f) % 16
                v = (yy + abs((x % 16) - 8) // 2) % 8
                if v == 0:
                    img.put(x, y, ring)
                elif v == 1 and x % 8 in (3, 4, 5):
                    img.put(x, y, light)
        if top and film:
            sheen, glint, murk = film
            for x in range(16):
                r = math.sin(2 * math.pi * (x - 2 * f) / 8)
                img.put(x, 0, glint if r > 0.7 else sheen)
                img.put(x, 1, sheen)
                img.put(x, 2, glint if r < -0.9 else sheen if r < -0.3 else murk)
                for y in range(3, 7):
                    if mix(x, y, 1.0 - 0.25 * (y - 3)):
                        img.put(x, y, murk)
            bx, by = 11, 11 - 3 * f  # the bubble, rising 3 px a frame
            if f < 3:
                for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)):
                    img.put(bx + dx, by + dy, sheen)
                img.put(bx, by, murk)
            else:
                for x in (bx - 2, bx, bx + 2):
                    img.put(x, 0, glint)
        elif top:
            for x in range(16):
                r = math.sin(2 * math.pi * (x - 2 * f) / 8)
                if r > 0.6:
                    img.clear(x, 0)
                else:
                    img.put(x, 0, surf)
                img.put(x, 1, surf if r < 0 else light)
                img.put(x, 2, base)

    return frames(lambda img, f: frame(img, f, True)), frames(lambda img, f: frame(img, f, False))


def brambles(stem, thorn, tip, dark, berry):
    """hazard_top and hazard: a thicket of woody stems winding through each
    other, bristling with long pale thorns; the thorns' tips glint in turn and
    the ones standing up on top sway."""

    def barb(img, x, y, up, k_thorn, k_tip, y0):
        d = -1 if up else 1
        for i, k in enumerate((k_thorn, k_thorn, k_tip)):
            if y0 <= y + d * (i + 1) < 16:
                img.put(x + (i == 2) * (1 if up else -1) * 0, y + d * (i + 1), k)
        if y0 <= y + d < 16:
            img.put(x + 1, y + d, k_thorn)

    def frame(img, f, top):
        y0 = 6 if top else 0
        for y in range(y0, 16):
            for x in range(16):
                img.put(x, y, dark)
        curves = ((4, 2.5, 0.0), (9, 3, 2.1), (14, 2, 4.2))
        for i, (c, amp, ph) in enumerate(curves):
            for x in range(16):
                y = c + amp * math.sin(2 * math.pi * x / 16 + ph)
                for yy, k in ((y, stem[1]), (y + 1, stem[0])):
                    yy = int(round(yy)) % 16
                    if yy >= y0:
                        img.put(x, yy, k)
            for j, x in enumerate(range((i * 5) % 4, 16, 4)):
                y = int(round(c + amp * math.sin(2 * math.pi * x / 16 + ph)))
                barb(img, x, y if j % 2 else y + 1, j % 2 == 1, thorn, tip if (f + j + i) % 4 else thorn, y0)
        if top:
            for x0, h in ((2, 6), (7, 4), (12, 6)):
                lean = [0, 1, 0, -1][(f + x0) % 4]
                for y in range(6 - h, 7):
                    xx = x0 + (lean if y < 3 else 0)
                    img.put(xx, y, stem[1])
                    if y % 2 and y > 1:
                        img.put(xx + (1 if y % 4 == 1 else -1), y, thorn)
                img.put(x0 + lean, 6 - h, tip)
                img.put(x0 + lean, 5 - h, tip)
            img.put(5, 8, berry), img.put(13, 10, berry)
            o = img.copy()
            o.outline(INK)
            img.px = o.px
        else:
            img.put(5, 11, berry), img.put(12, 3, berry)

    return frames(lambda img, f: frame(img, f, True)), frames(lambda img, f: frame(img, f, False))


def plank_tiles(wood=("b", "B", "a"), under="b", moss=None, cap=None):
    """plank_left, plank, plank_right and plank_single: a board whose top row
    is the standing surface, held by short posts (`under`) at its ends; moss
    flecks its top, a cap (two keys) covers it, as snow does."""
    tiles = []
    for left, right in ((True, False), (False, False), (False, True), (True, True)):
        img = Canvas(16, 16)
        x0 = 1 if left else 0
        x1 = 14 if right else 15
        for x in range(x0, x1 + 1):
            img.put(x, 1, wood[2] if x % 7 else wood[1])
            img.put(x, 2, wood[1])
            img.put(x, 3, wood[1] if x % 5 else wood[0])
            img.put(x, 4, wood[0])
        if moss:
            for x in range(x0, x1 + 1):
                if noise(x, 0, 3) > 0.55:
                    img.put(x, 1, moss)
        if cap:
            for x in range(x0, x1 + 1):
                img.put(x, 1, cap[0] if noise(x, 0, 4) > 0.25 else cap[1])
                if noise(x, 1, 4) > 0.6:
                    img.put(x, 2, cap[1])
        for x in (3,) if left else ():
            img.rect(x, 5, x + 1, 9, under)
        for x in (11,) if right else ():
            img.rect(x, 5, x + 1, 9, under)
        if not left and not right:
            img.put(8, 2, wood[0])
            img.put(8, 3, wood[2])
        img.outline(INK)
        if not left:
            for y in range(1, 5):
                img.put(0, y, img.get(1, y))
        if not right:
            for y in range(1, 5):
                img.put(15, y, img.get(14, y))
        tiles.append(img)
    return tiles


def flame(img, cx, base, h, f, keys=("r", "o", "y", "Y")):
    """A flickering flame standing on (cx, base): its height and lean change
    with the frame; red outside, a glow-white heart."""
    hh = h + [0, 1, -1, 0][f]
    lean = [0, 1, 0, -1][f]
    for y in range(int(base - hh), int(base) + 1):
        t = (base - y) / max(1, hh)  # 0 at the foot, 1 at the tip
        half = (1 - t) ** 0.7 * (h * 0.38) + 0.3
        x0 = cx + lean * t
        for x in range(int(math.floor(x0 - half)), int(math.ceil(x0 + half)) + 1):
            d = abs(x + 0.5 - x0) / half
            if d > 1:
                continue
            k = keys[0]
            if d < 0.75 and t < 0.85:
                k = keys[1]
            if d < 0.45 and t < 0.6:
                k = keys[2]
            if d < 0.25 and t < 0.35:
                k = keys[3]
            img.put(x, y, k)


def cobweb(k):
    img = Canvas(16, 16)
    for i in range(5):
        a = math.pi / 2 * i / 4
        for r in range(1, 14):
            img.put(r * math.cos(a), r * math.sin(a), k)
    for r in (4, 8, 12):
        for i in range(4):
            a0, a1 = math.pi / 2 * i / 4, math.pi / 2 * (i + 1) / 4
            img.line(r * math.cos(a0), r * math.sin(a0), r * 0.9 * math.cos((a0 + a1) / 2) + 0.5,
                     r * 0.9 * math.sin((a0 + a1) / 2) + 0.5, k)
            img.line(r * 0.9 * math.cos((a0 + a1) / 2) + 0.5, r * 0.9 * math.sin((a0 + a1) / 2) + 0.5,
                     r * math.cos(a1), r * math.sin(a1), k)
    return img
