#!/usr/bin/env python3
"""Draws the level kit's sprites and rm_kit_demo's two background layers as
.sprite text.

Gears are turned out of their tooth count and radii, the rest built from
rows, ovals and rings in palette keys and outlined in ink; the output under
assets/sprites/level/ and assets/sprites/backgrounds/ is the reviewable source
the asset build turns into pictures. Re-run after changing a shape:

    python3 tools/art/draw_kit.py

A hand-edited .sprite (or a drop-in .png) can replace any of them; running
this again overwrites only the files it writes.
"""
import math
import random

from drawing import Canvas, write_sprite


# ---------------------------------------------------------------- gears
def gear(size, teeth, r_body, r_out, half_w, r_hub, r_hole, windows=None):
    pic = Canvas(size, size)
    g = pic.px
    c = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            inside = r <= r_body
            for k in range(teeth):
                t = 2 * math.pi * k / teeth
                u = dx * math.cos(t) + dy * math.sin(t)
                v = -dx * math.sin(t) + dy * math.cos(t)
                if abs(v) <= half_w and 0 < u <= r_out: inside = True
            if not inside: continue
            if windows and windows(dx, dy, r): continue
            if r <= r_hole:
                g[y][x] = '1'
                continue
            lit = -(dx + dy) / (r + 1e-9)  # light from the top left
            if r_hub - 0.8 < r <= r_hub + 0.4:
                k = '2'
            elif r <= r_hub - 0.8:
                k = '5' if lit > 0.5 else ('4' if lit > -0.3 else '3')
            elif r > r_body - 1.0:
                k = '5' if lit > 0.5 else ('4' if lit > -0.1 else ('3' if lit > -0.6 else '2'))
            else:
                k = '4' if lit > 0.6 else ('3' if lit > -0.5 else '2')
            g[y][x] = k
    return pic.outline()

write_sprite('level', 'sp_gear_16', '''A small iron gear, turned by the room's gear_rotation. The origin is its axle.''',
             [gear(16, 8, 4.6, 6.9, 1.2, 2.4, 0.8)], (8, 8), 0, None)

def big_gear():
    def window(dx, dy, r):
        a = math.degrees(math.atan2(dy, dx)) % 90
        return 6.8 < r < 10.4 and 16 < a < 74
    return gear(32, 12, 11.6, 14.6, 1.9, 5.0, 1.8, window)
write_sprite('level', 'sp_gear_32', '''A big iron gear with four windows, turned by the room's gear_rotation.
The origin is its axle.''',
             [big_gear()], (16, 16), 0, None)

# ---------------------------------------------------------------- platform on its chain
def platform():
    w, h = 48, 16
    pic = Canvas(w, h)
    g = pic.px
    # the plank: rows 1..9, wood with grain, lit top, dark underside
    for y in range(1, 10):
        for x in range(1, w - 1):
            if y == 1: k = 'a'
            elif y == 9: k = 'b'
            elif y == 8: k = 'B' if x % 7 else 'b'
            else:
                k = 'B'
                # grain: long dark strokes, staggered
                if (y in (3, 6)) and ((x + y * 5) % 13) < 6: k = 'b'
                if y == 2 and x % 9 == 4: k = 'a'
            g[y][x] = k
    # plank seams every 12 px
    for sx in (12, 24, 36):
        for y in range(2, 9): g[y][sx] = 'b'
    # iron bands at the ends and the collar in the middle
    def band(x0, x1):
        for y in range(1, 11):
            for x in range(x0, x1 + 1):
                g[y][x] = '4' if y == 1 else ('2' if y >= 9 else ('3' if x < x1 else '2'))
            g[y][x0] = '5' if y == 1 else '4'
        g[4][x0 + 1] = 'w'; g[7][x0 + 1] = 'w'
    band(3, 6); band(41, 44)
    # the collar the chain runs through, hanging below the plank
    for y in range(1, 15):
        for x in range(19, 29):
            if y >= 10 and (x < 20 + (y - 10) or x > 27 - (y - 10)): continue
            k = '3'
            if x == 19 or y == 1: k = '4'
            if x >= 27 or y >= 12: k = '2'
            g[y][x] = k
    for x in range(22, 26): g[13][x] = '2'
    # the chain's slot in the collar
    for y in range(2, 13):
        g[y][23] = '1'; g[y][24] = '0'
    g[5][21] = g[9][21] = 'w'; g[5][26] = g[9][26] = '4'
    return pic.outline()

write_sprite('level', 'sp_platform', '''A wooden platform banded with iron, riding a vertical chain (obj_chains_vertical)
through the collar at its middle: place the chain 16 px right of its left edge.
Its box is the whole 48 x 16, so the hero standing on it stands on the plank.''',
             [platform()], (0, 0), 0, (0, 0, 48, 16))

# ---------------------------------------------------------------- vertical chain
def chain_v(frame):
    # A link face on (rows 1..8) and one edge on (rows 8..16, wrapping to row 0),
    # in columns 5 to 10; the edge-on links' ends show in the face-on link's hole.
    cols = [".0320.",
            ".0000.",
            "044440",
            "043240",
            "030030",
            "030030",
            "023220",
            "022220",
            ".0000.",
            ".0430.",
            ".0330.",
            ".0330.",
            ".0320.",
            ".0320.",
            ".0220.",
            ".0220."]
    if frame == 1:  # a glint running down the links
        cols[2] = "045440"
        cols[10] = ".0530."
    pic = Canvas(16, 16)
    pic.blit(Canvas.from_rows(cols), 5, 0)
    return pic

write_sprite('level', 'sp_chains_vertical', '''An iron chain running up and down, one 16 x 16 cell (place cells one under
another). Also the rail of obj_platform. The links are columns 5 to 10.''',
             [chain_v(0), chain_v(1)], (0, 0), 0.2, (5, 0, 11, 16))

# ---------------------------------------------------------------- trunk
def trunk(frame):
    w, h = 48, 16
    pic = Canvas(w, h)
    g = pic.px
    # a log lying on its side, rows 1..14; bark with ridges that roll down
    # as it turns; the cut face of its left end shows the rings
    for y in range(1, 15):
        for x in range(4, w - 2):
            shade = 'B'
            if y <= 2: shade = 'a'
            elif y >= 12: shade = 'b'
            ridge = (y + frame) % 4 == 0
            if ridge and 2 < y < 12 and (x * 3 + y) % 11 < 8: shade = 'b'
            if ridge and y <= 2 and (x * 3 + y) % 11 < 8: shade = 'B'
            g[y][x] = shade
    # rounded right end
    for y in (1, 14):
        g[y][w - 3] = None
    # the cut face of its left end: an upright oval of pale wood with its
    # rings, inside a rim of bark
    fx, fy, rx, ry = 5.0, 7.5, 4.6, 7.0
    for y in range(1, 15):
        for x in range(0, 11):
            e = math.hypot((x - fx) / rx, (y - fy) / ry)
            if e > 1.0: continue
            if e > 0.82: k = 'b'
            elif e > 0.68: k = 'n' if y < 8 else 'a'
            elif e > 0.5: k = 'a'
            elif e > 0.3: k = 'n' if y < 9 else 'a'
            else: k = 'B'
            g[y][x] = k
    # a knot that rolls round with the log
    ky = 3 + (frame * 3) % 10
    for dx in range(3):
        g[ky][26 + dx] = 'b'
        if ky + 1 < 14: g[ky + 1][26 + dx] = 'b' if dx != 1 else 'a'
    return pic.outline()

write_sprite('level', 'sp_trunk', '''A log falling through a waterfall or a shaft, its bark rolling as it turns
(also marks where obj_trunk_spawner drops them). Its box is the whole 48 x 16.''',
             [trunk(f) for f in range(4)], (0, 0), 0.5, (0, 0, 48, 16))

# ---------------------------------------------------------------- path followers
def path_platform():
    w, h = 32, 16
    pic = Canvas(w, h)
    g = pic.px
    for y in range(1, 15):
        for x in range(1, w - 1):
            k = '3'
            if y == 1: k = '5'
            elif y == 2: k = '4'
            elif y >= 13: k = '1'
            elif y >= 11: k = '2'
            g[y][x] = k
    # a gold band across, and rivets
    for x in range(1, w - 1):
        g[6][x] = 'a'; g[7][x] = 'y'; g[8][x] = 'a'
    for x in (4, 11, 20, 27):
        g[4][x] = 'w'; g[10][x] = '2'
    # the edges lit on the left, shaded on the right
    for y in range(2, 13):
        g[y][1] = '4' if g[y][1] == '3' else g[y][1]
        g[y][w - 2] = '2' if g[y][w - 2] in '34' else g[y][w - 2]
    # arrows on the gold band show it travels
    for x in (8, 16, 24):
        g[7][x] = 'o'; g[6][x - 1] = 'o'; g[8][x - 1] = 'o'
    return pic.outline()

write_sprite('level', 'sp_path_platform', '''A riveted iron platform with a gold band, travelling along a path
(follow_path_1, 2, 3 and 5). Its box is the whole 32 x 16.''',
             [path_platform()], (0, 0), 0, (0, 0, 32, 16))

def raft():
    w, h = 32, 8
    pic = Canvas(w, h)
    g = pic.px
    for y in range(1, 7):
        for x in range(1, w - 1):
            k = 'B'
            if y == 1: k = 'n'
            elif y == 2: k = 'a'
            elif y >= 6: k = 'b'
            g[y][x] = k
    # the planks' ends and gaps
    for x in (8, 16, 24):
        for y in range(1, 7): g[y][x] = 'b'
    # rope lashings
    for x in (4, 20):
        for y in range(1, 7): g[y][x] = 'n' if y % 2 else 'a'
        for y in range(1, 7): g[y][x + 1] = 'a' if y % 2 else 'B'
    return pic.outline()

write_sprite('level', 'sp_path_raft', '''A raft of planks lashed with rope, travelling along a path (follow_path_4):
jumped through from below, it carries the hero standing on it.''',
             [raft()], (0, 0), 0, (0, 0, 32, 8))

# ---------------------------------------------------------------- hanging chain
def chains(frame):
    w, h = 16, 48
    pic = Canvas(w, h)
    g = pic.px
    sway = [0, 1, 0, -1][frame]
    link_face = ["0000", "0440", "0..0", "0320", "0000"]
    link_edge = ["00", "30", "30", "20", "00"]
    y = 0
    i = 0
    while y < h:
        off = round(sway * y / (h - 1) * 2)  # the bottom swings most
        cx = 8 + off
        link = link_face if i % 2 == 0 else link_edge
        lw = len(link[0])
        for dy, row in enumerate(link):
            for dx, k in enumerate(row):
                Y, X = y + dy, cx - lw // 2 + dx
                if Y < h and 0 <= X < w and k != '.': g[Y][X] = k
        y += 4
        i += 1
    # a hook at the top
    for x in (7, 8): g[0][x] = '2'
    return pic

write_sprite('level', 'sp_chains', '''A chain hanging from its top (the origin), swaying a little at its foot.''',
             [chains(f) for f in range(4)], (8, 0), 0.5, (0, 0, 16, 48))

# ---------------------------------------------------------------- belt end
def belt_end(frame):
    pic = Canvas(16, 16)
    g = pic.px
    c = 7.5
    for y in range(16):
        for x in range(16):
            r = math.hypot(x - c, y - c)
            if r > 7.3: continue
            a = math.atan2(y - c, x - c)
            if r > 5.6:
                # the belt wrapping round the roller, its cleats moving round
                k = '1'
                ph = ((a / (2 * math.pi)) * 8 + frame / 4) % 1
                if ph < 0.35: k = '3'
            elif r > 4.6:
                k = '0'
            else:
                lit = -((x - c) + (y - c)) / (r + 1e-9)
                k = '4' if lit > 0.3 else '3'
                # three spokes turning with the roller
                for s in range(3):
                    t = a - 2 * math.pi * s / 3 - frame * (2 * math.pi / 12)
                    if abs(math.sin(t)) * r < 1.1 and math.cos(t) > 0: k = '1'
                if r < 1.8: k = 'w' if lit > 0 else '5'
            g[y][x] = k
    return pic.outline()

write_sprite('level', 'sp_treadmill_end', '''The roller at a belt's left end, turning (mirror it for the right end).''',
             [belt_end(f) for f in range(4)], (0, 0), 0.3, (0, 0, 16, 16))

# ---------------------------------------------------------------- snow
flakes = [
    ["..w..",
     ".5w5.",
     "wwwww",
     ".5w5.",
     "..w.."],
    [".....",
     ".w.w.",
     "..w..",
     ".w.w.",
     "....."],
    [".....",
     "..5..",
     ".5w5.",
     "..5..",
     "....."],
]
write_sprite('level', 'sp_snow', '''Snowflakes, three shapes (a flake keeps one); drawn at 0.7 opacity.''',
             [Canvas.from_rows(f) for f in flakes], (2, 2), 0, (0, 0, 5, 5))

# ---------------------------------------------------------------- door arrow
arrow = ["....0....",
         "...0Y0...",
         "..0YYy0..",
         ".0YYyyy0.",
         "0YYyyyyo0",
         "000yyo000",
         "..0yyo0..",
         "..0yao0..",
         "..0aao0..",
         "..00000.."]
write_sprite('level', 'sp_door_arrow', '''The arrow that bobs over a door while pressing up would take the hero in.
The origin is its foot.''',
             [Canvas.from_rows(arrow)], (4, 10), 0, (0, 0, 9, 10))

# ---------------------------------------------------------------- push block
def crate():
    pic = Canvas(16, 16)
    g = pic.px
    for y in range(16):
        for x in range(16):
            edge = x in (0, 15) or y in (0, 15)
            if edge: g[y][x] = '0'; continue
            frame_ = x in (1, 2, 13, 14) or y in (1, 2, 13, 14)
            if frame_:
                k = 'a' if (y == 1 or x == 1) else ('b' if (y == 14 or x == 14) else 'B')
            else:
                k = 'B'
                # the diagonal brace, lit along its top
                d = x - y
                if d in (0, 1): k = 'a' if d == 1 else 'B'
                elif d in (-1,): k = 'b'
                elif (x + 2 * y) % 7 == 0: k = 'b'  # grain
            g[y][x] = k
    # iron corners with rivets
    for cx, cy in ((1, 1), (12, 1), (1, 12), (12, 12)):
        for y in range(cy, cy + 3):
            for x in range(cx, cx + 3):
                g[y][x] = '3'
        g[cy][cx] = '4'
        g[cy + 1][cx + 1] = 'w'
        g[cy + 2][cx + 2] = '2'
    return pic

write_sprite('level', 'sp_push_block', '''A wooden crate with iron corners that the hero pushes along.''',
             [crate()], (0, 0), 0, (0, 0, 16, 16))

# Dunes: two rows of rolling sand hills, seamless over 256 px (every wave a
# whole number of times across), with grass tufts on the near crests.
W, H = 256, 112
background = Canvas(W, H)
g = background.px
def wave(x, parts):
    return sum(a * math.sin(2 * math.pi * (k * x / W) + p) for k, a, p in parts)
far = [(2, 5, 0.3), (5, 2.5, 1.7), (9, 1.0, 0.2)]
near = [(3, 6, 2.1), (7, 2.2, 0.4), (13, 0.8, 1.1)]
for x in range(W):
    hf = int(round(22 + wave(x, far)))
    hn = int(round(38 + wave(x, near)))
    for y in range(H):
        if y >= hn:
            d = y - hn
            g[y][x] = 'Y' if d == 0 else ('n' if d < 12 else 'a')
            # ripples of wind on the near dunes
            if 3 < d < 12 and (x * 2 + d * 7) % 23 == 0: g[y][x] = 'a'
        elif y >= hf:
            d = y - hf
            g[y][x] = 'Y' if d == 0 else 'S'
random.seed(4)
for x in range(3, W - 3, 1):
    if random.random() < 0.05:
        hn = int(round(38 + wave(x, near)))
        for dx, dy in ((0, -1), (-1, -2), (1, -2), (0, -3)):
            g[hn + dy][x + dx] = 'l' if dy > -3 else 'L'
        g[hn - 1][x] = 'g'
write_sprite('backgrounds', 'bg_kit_dunes', '''Sand dunes in two rows, the far ones hazier, and the sand below them: a near
background layer that repeats across every 256 px without a seam (rm_kit_demo).''', [background], speed=0)

# Clouds: three soft heaps over 256 px, white with ice shading and a frost
# underside; they drift on their own auto-scrolling layer.
W, H = 256, 48
background = Canvas(W, H)
g = background.px
def blob(cx, cy, rx, ry):
    for y in range(H):
        for x in range(W):
            for ox in (-W, 0, W):
                dx, dy = (x - cx - ox) / rx, (y - cy) / ry
                if dx * dx + dy * dy <= 1:
                    g[y][x] = '#'
for cx, cy, parts in ((40, 26, [(0, 0, 26, 9), (-12, -4, 12, 8), (8, -7, 13, 9), (20, 1, 12, 6)]),
                      (150, 18, [(0, 0, 20, 7), (-8, -4, 10, 6), (7, -5, 9, 6)]),
                      (218, 32, [(0, 0, 30, 8), (-14, -3, 13, 7), (6, -8, 14, 9), (24, -1, 10, 6)])):
    for dx, dy, rx, ry in parts: blob(cx + dx, cy + dy, rx, ry)
for y in range(H):
    for x in range(W):
        if g[y][x] != '#': continue
        below = y + 1 < H and g[y + 1][x] == '#'
        below2 = y + 2 < H and g[y + 2][x] == '#'
        above = y > 0 and g[y - 1][x] == '#'
        if not below: g[y][x] = '4'
        elif not below2: g[y][x] = '5'
        elif not above: g[y][x] = 'w'
        else: g[y][x] = 'w' if (y + x // 3) % 9 else 'C'
# the lower third of each cloud in frost
for x in range(W):
    col = [y for y in range(H) if g[y][x] is not None]
    if not col: continue
    top, bottom = col[0], col[-1]
    for y in col:
        if g[y][x] in 'wC' and y > top + (bottom - top) * 0.6: g[y][x] = '5'
write_sprite('backgrounds', 'bg_kit_clouds', '''Drifting clouds, seamless over 256 px: an auto-scrolling background layer
(hspeed) of rm_kit_demo.''', [background], speed=0)
