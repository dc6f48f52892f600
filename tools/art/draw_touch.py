#!/usr/bin/env python3
"""Draws the touch build's on-screen controls as .sprite text, and a sheet of
them over the worlds' colours to judge how they read.

The buttons are discs: an ink ring, a light rim, a dark face with a bevel and
a white symbol outlined in ink, so that at the half opacity they are drawn
with they read over light sand and snow as well as dark caves. They are drawn
scaled (1.25 for the four of play, 0.6 for pause, 0.4 for the shop), so no
stroke is thinner than it must be to survive the scaling. The joystick is
drawn at 0.33: it is made at a third of its size and blown up three times.
The output under assets/sprites/touch/ is the reviewable source the asset
build turns into pictures. Re-run after changing a shape:

    python3 tools/art/draw_touch.py
    python3 tools/art/draw_touch.py --sheet docs/touch_controls.png

A hand-edited .sprite (or a drop-in .png) can replace any of them; running
this again overwrites only the files it writes.
"""
import math
import sys

from drawing import RGB, Canvas, ellipse, fill, read_sprite, write_png, write_sprite


# ---------------------------------------------------------------- drawing

def disc(g, cx, cy, r, key, inside=None):
    """Fills the pixels whose centres lie within r of (cx, cy)."""
    fill(g, {(i, j) for i, j in ellipse(cx, cy, r, r) if inside is None or inside(i, j)}, key)


def stamp(g, pattern, ox, oy, fill='w', outline='0', shade=None):
    """The '#' cells of the pattern in `fill`, outlined by one pixel of
    `outline`; with `shade`, the lowest fill pixel of each column too."""
    pts = {(i, j) for j, row in enumerate(pattern) for i, c in enumerate(row) if c == '#'}
    for (i, j) in pts:
        for di in (-1, 0, 1):
            for dj in (-1, 0, 1):
                if (i + di, j + dj) not in pts:
                    g.px[oy + j + dj][ox + i + di] = outline
    for (i, j) in pts:
        g.px[oy + j][ox + i] = shade if shade and (i, j + 1) not in pts else fill


def centred(g, pattern):
    return (g.w - len(pattern[0])) // 2, (g.h - len(pattern)) // 2


def button(size, face, light, dark, rim, ring=2, rim_width=2):
    """An ink ring, a rim, an ink line, then the face, lit from the upper left."""
    g = Canvas(size, size)
    c = r = size / 2
    disc(g, c, c, r, '0')
    disc(g, c, c, r - ring, rim)
    disc(g, c, c, r - ring - rim_width, '0')
    fr = r - ring - rim_width - 1
    disc(g, c, c, fr, face)
    disc(g, c, c, fr, light, lambda i, j: math.hypot(i + 0.5 - (c + 2.5), j + 0.5 - (c + 2.5)) > fr)
    disc(g, c, c, fr, dark, lambda i, j: math.hypot(i + 0.5 - (c - 2.5), j + 0.5 - (c - 2.5)) > fr)
    return g


def blow(g, k):
    """The picture k times bigger, each pixel a k x k block."""
    out = Canvas(g.w * k, g.h * k)
    out.px = [[c for c in row for _ in range(k)] for row in g.px for _ in range(k)]
    return out


def write(name, comment, frames, origin):
    """A control's sprite: still frames, one shown at a time."""
    write_sprite('touch', name, comment, frames, origin, 0)


# ---------------------------------------------------------------- symbols

ARROW_LEFT = [
    ".......##...........",
    "......###...........",
    ".....####...........",
    "....#####...........",
    "...######...........",
    "..##################",
    ".###################",
    "####################",
    "####################",
    ".###################",
    "..##################",
    "...######...........",
    "....#####...........",
    ".....####...........",
    "......###...........",
    ".......##...........",
]
ARROW_RIGHT = [row[::-1] for row in ARROW_LEFT]
ARROW_UP = [''.join(row[i] for row in ARROW_LEFT) for i in range(len(ARROW_LEFT[0]))]

# The lash curling up from a handle at the lower left.
WHIP = [
    "..........#######...",
    "........##########..",
    ".......####.....####",
    "......###........###",
    "......###.........##",
    "......###........###",
    ".......###......###.",
    "........####..####..",
    ".........###........",
    "..........###.......",
    "...........##.......",
    "...###.....###......",
    "..#####.....##......",
    ".######.....##......",
    "#######....###......",
    "########..###.......",
    ".#########.#........",
    "...#######..........",
    ".....###............",
]

BARS = ["####...####"] * 13
# A play triangle, 13 rows pointing right.
PLAY = [('#' * (1 + 2 * (6 - abs(6 - j)))).ljust(12, '.')[:12] for j in range(13)]

GEM = [
    "....############....",
    "...##############...",
    "..################..",
    ".##################.",
    "####################",
    "####################",
    ".##################.",
    "..################..",
    "...##############...",
    "....############....",
    ".....##########.....",
    "......########......",
    ".......######.......",
    "........####........",
]


def draw_all():
    size = 44
    about = [f'{size} x {size}, drawn at 1.25 over the game at half opacity; the origin is',
             'the centre. Dark outer ring and light rim read over light and dark',
             'worlds alike.']
    for name, face, light, dark, rim, symbol, what in (
            ('sp_virtual_left', '0', '1', '0', '4', ARROW_LEFT,
             ['The on-screen left button: a white arrow on a dark face.']),
            ('sp_virtual_right', '0', '1', '0', '4', ARROW_RIGHT,
             ['The on-screen right button: a white arrow on a dark face.']),
            ('sp_virtual_jump', 'N', 'u', '0', 'c', ARROW_UP,
             ['The on-screen jump button: an up arrow on deep blue, with a sky rim',
              '(pressed again in the air it glides, in water it swims).']),
            ('sp_virtual_attack', 'm', 'r', 'b', 'o', WHIP,
             ['The on-screen attack button: the whip on maroon, with an orange rim.'])):
        g = button(size, face, light, dark, rim)
        stamp(g, symbol, *centred(g, symbol), shade='4')
        write(name, what + about, [g], (size // 2, size // 2))

    # Pause and shop stand small at the top: a thicker ring and rim.
    p = 32
    f0 = button(p, '2', '3', '1', '5', ring=3)
    stamp(f0, BARS, *centred(f0, BARS))
    f1 = button(p, 'g', 'l', 'F', '5', ring=3)
    ox, oy = centred(f1, PLAY)
    stamp(f1, PLAY, ox + 1, oy)
    write('sp_virtual_pause',
          ['The on-screen pause button: two bars; frame 1, shown while the game',
           'is paused, a green play triangle (the same button resumes).',
           '32 x 32, drawn at 0.6: strokes are 2 px or wider so they survive.'],
          [f0, f1], (p // 2, p // 2))
    s = 48
    s0 = button(s, 'y', 'Y', 'a', '5', ring=3)
    stamp(s0, GEM, *centred(s0, GEM), fill='p')
    s1 = button(s, '3', '4', '2', '5', ring=3)
    stamp(s1, GEM, *centred(s1, GEM), fill='4')
    write('sp_virtual_shop',
          ['The on-screen shop button: a pink gem on a gold coin; frame 1, shown',
           'while the game is paused, in grey. 48 x 48, drawn at 0.4.'],
          [s0, s1], (s // 2, s // 2))

    # The joystick's base, with a light notch at each of the four ways.
    b = 50
    base = Canvas(b, b)
    disc(base, b / 2, b / 2, b / 2, '0')
    disc(base, b / 2, b / 2, b / 2 - 2, '5')
    disc(base, b / 2, b / 2, b / 2 - 3, '1')
    disc(base, b / 2, b / 2, 9, '2')
    notch = ["..#..", ".###.", "#####"]
    sideways = [''.join(notch[j][i] for j in range(3)) for i in range(5)]
    for pattern, ox, oy in ((notch, 23, 5), (notch[::-1], 22, 42), (sideways, 5, 22),
                            ([r[::-1] for r in sideways], 42, 22)):
        for j, row in enumerate(pattern):
            for i, c in enumerate(row):
                if c == '#':
                    base.px[oy + j][ox + i] = '4'
    write('sp_vj_base',
          ["The virtual joystick's base: a dark well with four notches. Made at",
           '50 x 50 and blown up three times (150 x 150), because it is drawn',
           'at 0.33: each 3 x 3 block comes back as one pixel.'],
          [blow(base, 3)], (75, 75))
    k = 20
    knob = Canvas(k, k)
    disc(knob, k / 2, k / 2, k / 2, '0')
    disc(knob, k / 2, k / 2, k / 2 - 1.5, '4')
    disc(knob, k / 2, k / 2, k / 2 - 1.5, '5', lambda i, j: math.hypot(i - 11, j - 11) > 7)
    disc(knob, k / 2, k / 2, k / 2 - 1.5, '3', lambda i, j: math.hypot(i - 8, j - 8) > 7.5)
    knob.px[5][6] = knob.px[5][7] = knob.px[6][5] = 'w'
    write('sp_vj_center',
          ["The virtual joystick's knob, made at 20 x 20 and blown up three",
           'times (60 x 60) like its base.'],
          [blow(knob, 3)], (30, 30))

    region = Canvas.from_rows([['m' if i in (0, 31) or j in (0, 31) else 'p' for i in range(32)]
                               for j in range(32)])
    write('sp_vk_mask',
          ['A touch region that acts as a key: 32 x 32 from its top-left corner.',
           "Never drawn; its size is the region's."], [region], (0, 0))


# ---------------------------------------------------------------- the sheet

def draw_sheet(path, zoom=2):
    """Every control at its drawn scale and half opacity (nearest-pixel
    scaling, as the game draws), over the worlds' grounds: sand, glow, caves,
    snow, sky and forest. Joystick: the knob pushed right."""
    grounds = ['n', 'Y', '0', '1', '5', 'w', 'c', 'g']
    shown = [('sp_virtual_left', 1.25, 0), ('sp_virtual_right', 1.25, 0),
             ('sp_virtual_jump', 1.25, 0), ('sp_virtual_attack', 1.25, 0),
             ('sp_virtual_pause', 0.6, 0), ('sp_virtual_pause', 0.6, 1),
             ('sp_virtual_shop', 0.4, 0), ('sp_vj_base', 0.33, 0)]
    cell = 60
    w, h = cell * len(shown), cell * len(grounds)
    px = [RGB[grounds[y // cell]] for y in range(h) for _ in range(w)]

    def put(frame, scale, cx, cy):
        fw, fh = len(frame[0]), len(frame)
        dw, dh = int(fw * scale), int(fh * scale)
        for y in range(dh):
            for x in range(dw):
                k = frame[int(y / scale)][int(x / scale)]
                if k == '.':
                    continue
                i = (cy - dh // 2 + y) * w + cx - dw // 2 + x
                px[i] = tuple(round(a * 0.5 + b * 0.5) for a, b in zip(px[i], RGB[k]))

    for n, (name, scale, f) in enumerate(shown):
        frames, _ = read_sprite(name)
        for g in range(len(grounds)):
            cx, cy = n * cell + cell // 2, g * cell + cell // 2
            put(frames[f], scale, cx, cy)
            if name == 'sp_vj_base':
                put(read_sprite('sp_vj_center')[0][0], scale, cx + 8, cy)
    big = [[px[(y // zoom) * w + x // zoom] for x in range(w * zoom)] for y in range(h * zoom)]
    write_png(path, w * zoom, h * zoom, big)


if __name__ == '__main__':
    if len(sys.argv) == 3 and sys.argv[1] == '--sheet':
        draw_sheet(sys.argv[2])
    elif len(sys.argv) == 1:
        draw_all()
    else:
        print(__doc__)
        sys.exit(2)
