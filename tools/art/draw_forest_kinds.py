#!/usr/bin/env python3
"""Draws the forest creatures' and spiko's sprites as .sprite text.

The fire frog, the flying furry, the furry's riding poses and its apple,
and the boss spiko with its fireball and rocks: shaded shapes in palette
keys, outlined in ink, one function per family. The output under
assets/sprites/ is the reviewable source the asset build turns into
pictures. Re-run after changing a shape:

    python3 tools/art/draw_forest_kinds.py [--sheet FILE]

--sheet FILE also draws every frame at 3x on the forest's green leaves,
brown earth and a dark cave (docs/forest_kinds.png, docs/spiko_boss.png:
FILE names the first; the boss's sheet goes beside it). A hand-edited .sprite (or a drop-in .png) can replace any of them; running
this again overwrites only the files it writes.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from drawing import INK, Canvas, fill, poly, read_sprite, write_sprite as write  # noqa: E402
from draw_beach_kinds import WALKER_BOX  # noqa: E402

FROG = ["m", "r", "o", "y"]
BELLY = ["a", "y", "Y"]
FUR = ["v", "V", "V", "i", "i"]
WING = ["v", "V"]
SHELL = ["m", "r", "o"]
FACE = ["t", "s", "S"]
FIRE = ["r", "o", "y", "Y"]
ROCK = ["1", "2", "3", "4"]
APPLE = ["m", "r", "r", "o", "y"]


def stars(c, cx, cy, f, r=4):
    """Two dizzy stars circling above a stunned head."""
    for i in range(2):
        a = math.radians(f * 45 + i * 180)
        x, y = cx + r * math.cos(a), cy + 1.2 * math.sin(a)
        c.put(x, y, "Y")
        if (f + i) % 2 == 0:
            c.put(x - 1, y, "y")
            c.put(x + 1, y, "y")
            c.put(x, y - 1, "y")


def cross_eye(c, x, y):
    c.put(x - 1, y - 1, INK)
    c.put(x + 1, y - 1, INK)
    c.put(x, y, INK)
    c.put(x - 1, y + 1, INK)
    c.put(x + 1, y + 1, INK)


# ---------------------------------------------------------------- the fire frog
def frog(pose="sit", f=0, mouth=0, squash=0, flame=False):
    """A red fire frog facing right: a low wide body, big eyes bulging on top
    of its head, a wide mouth, a yellow belly and a flame crest on its back.

    pose: sit, rise (stretched, legs trailing), fall (legs down), stunned, hurt."""
    c = Canvas(16, 16)
    sq = squash
    lift = {"rise": -2, "fall": -1}.get(pose, 0)
    base = 15 + lift  # the lowest row of its body
    # hind leg: a big folded haunch, or trailing / reaching in the air
    if pose == "rise":
        c.line(4, base - 3, 1, 15, "m")
        c.line(5, base - 3, 2, 15, "r")
        c.rect(0, 15, 2, 15, "o")
    elif pose == "fall":
        c.line(4, base - 2, 3, 15, "r")
        c.rect(2, 15, 4, 15, "o")
    # the body, low and wide, the head higher at the front
    c.ball(7, base - 3.6 + sq * 0.4, 6.6 + sq * 0.4, 3.6 - sq * 0.4, FROG)
    c.ball(11.2, base - 4.6 + sq * 0.5, 4.3, 3.9 - sq * 0.4, FROG)
    if pose not in ("rise", "fall"):
        c.ball(4.2, base - 2.4 + sq * 0.2, 3.1, 2.5, ["m", "r", "o"])
    # the belly and throat
    c.ball(12, base - 2 + sq * 0.3, 3.2 + mouth * 0.25, 1.7 + mouth * 0.25, BELLY,
              only=lambda x, y: y >= base - 3 + sq * 0.3)
    # front leg and toes
    if pose != "rise":
        c.rect(11, base - 1, 11, 15, "r")
        c.rect(11, 15, 13, 15, "o")
    if pose in ("sit", "stunned", "hurt"):
        c.rect(2, 15, 5, 15, "o")
    # the eyes bulging on top of the head
    ey = base - 8 + sq * 0.8
    for ex in (9.6, 12.8):
        c.ball(ex, ey, 1.9, 1.8, ["r", "o", "y"])
    # the flame crest along its back, flickering
    for i, (bx, h) in enumerate(((2.5, 2), (4.5, 3), (6.5, 2))):
        hh = h + ((f + i) % 2)
        root = base - 6 + sq * 0.4 + (1 if i != 1 else 0)
        c.line(bx, root, bx - 0.6, root - hh, "o")
        c.put(bx + 0.4, root, "o")
        c.put(bx - 0.6, root - hh, "y")
    c.outline()
    for i, ex in enumerate((9, 12)):
        y0 = int(round(ey)) - 1
        if pose == "hurt":
            c.put(ex, y0, INK)
            c.put(ex + 1, y0 + 1, INK)
            c.put(ex, y0 + 1, "w")
            c.put(ex + 1, y0, "w")
        elif pose == "stunned":
            c.rect(ex, y0 + 1, ex + 1, y0 + 1, INK)
        else:
            c.rect(ex, y0, ex + 1, y0 + 1, "w")
            c.put(ex + 1, y0 + 1, INK)
            c.put(ex + 1, y0, INK)
    # the wide mouth: a line, or open with a fire glowing inside
    my = int(round(base - 3.5 + sq * 0.5))
    if mouth == 0:
        c.line(9, my + 1, 15, my, INK)
    else:
        h = min(3, mouth)
        c.rect(12, my - h + 1, 15, my + 1, INK)
        c.rect(13, my - h + 2, 15, my, "m" if not flame else "o")
        if flame:
            c.put(15, my, "Y")
            c.put(14, my, "y")
    c.put(6, int(base - 5 + sq * 0.4), "y")  # a glint on its back
    if pose == "stunned":
        stars(c, 10, 3, f)
    return c


def fire_frog():
    note = ("The fire frog, facing right: a red-orange frog with a flickering flame crest.\n"
            "Every pose shares a walker's box, 12 x 13 above its feet (origin at its middle).")
    frames = lambda poses: [frog(**p) for p in poses]  # noqa: E731
    write("enemies", "sp_frog_idle", note + "\nResting: its crest flickers and its throat pulses.",
          frames([{"f": f, "mouth": 0, "squash": (0, 0.5, 0, -0.5)[f]} for f in range(4)]),
          (8, 8), 0.5, WALKER_BOX)
    # the attack: the throat swells and glows (0-8), the flame leaves on 9
    mouth = [0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 2, 1]
    attack = []
    for i, m in enumerate(mouth):
        a = frog(f=i, mouth=m, squash=0.5 if 6 <= i <= 8 else 0, flame=i in (8, 9, 10))
        if i >= 4 and i <= 8:  # the fire rising in its throat
            c_y = 12
            a.put(11, c_y, "y" if i % 2 else "o")
            a.put(12, c_y, "Y" if i >= 7 else "y")
        attack.append(a)
    write("enemies", "sp_frog_attack", note + "\nSpitting: the throat swells and glows; the flame leaves\n"
          "on frame 9, from 6 px ahead of its middle and 4 below.", attack, (8, 8), 0.5, WALKER_BOX)
    write("enemies", "sp_frog_jump", note + "\nThe crouch before a hop: it squats lower and lower.",
          frames([{"f": f, "squash": s} for f, s in enumerate((0.5, 1, 1.5, 2))]), (8, 8), 0.5,
          WALKER_BOX)
    write("enemies", "sp_frog_on_air", note + "\nRising: stretched out, legs trailing (held, speed 0).",
          [frog("rise")], (8, 8), 0, WALKER_BOX)
    write("enemies", "sp_frog_fall", note + "\nFalling: legs reaching for the ground.",
          frames([{"pose": "fall", "f": f} for f in range(2)]), (8, 8), 0.5, WALKER_BOX)
    write("enemies", "sp_frog_land", note + "\nLanding: squashed flat, springing back.",
          frames([{"f": f, "squash": s} for f, s in enumerate((2, 1.5, 1, 0.5))]), (8, 8), 0.5,
          WALKER_BOX)
    write("enemies", "sp_frog_stunned", note + "\nStomped: dazed, stars about its head.",
          frames([{"pose": "stunned", "f": f, "squash": 1} for f in range(4)]), (8, 8), 0.5,
          WALKER_BOX)
    hurt = [frog("hurt", 0, squash=0.5), frog("hurt", 1, squash=1)]
    write("enemies", "sp_frog_hurt", note + "\nWhipped: crossed eyes.", hurt, (8, 8), 0, WALKER_BOX)


# ---------------------------------------------------------------- the flying furry
FF_BOX = (6, 3, 18, 16)  # a walker's box in the wide frames, about the same origin


def flying_furry(pose="stand", f=0):
    """A violet ball of fluff with bat wings, facing right, 24 x 16 (the
    middle 16 columns are a walker's frame)."""
    c = Canvas(24, 16)
    bob = 1 if pose == "walk" and f % 2 else 0
    air = pose in ("jump", "glide")
    cx, cy = 12, 9.5 + bob - (1 if air else 0)
    # wings: folded at its back standing, spread wide in the air
    if air:
        flap = (0, -2, -3, -1)[f % 4] if pose == "glide" else -3
        for side in (-1, 1):
            tip_x = cx + side * 11
            tip_y = cy - 1 + flap
            pts = [(cx + side * 3, cy - 2), (tip_x, tip_y), (cx + side * 8, cy + 2 + flap * 0.3),
                   (cx + side * 3, cy + 2)]
            wing_poly(c, pts, WING)
    else:
        sway = (0, 1, 0, -1)[f % 4] if pose in ("stand", "walk") else 0
        wing_poly(c, [(cx - 4, cy - 1), (cx - 9, cy - 4 + sway), (cx - 7, cy + 2), (cx - 4, cy + 3)],
                  WING)
    # feet
    if pose != "glide":
        for fx, off in ((cx - 3, 0), (cx + 2, 1)):
            lift = (f + off) % 2 if pose == "walk" else 0
            if pose == "jump":
                lift = 1
            c.rect(fx, 14 - lift, fx + 1, 15 - lift, "v")
    # the body: a fluffy ball, tufts on its head
    c.ball(cx, cy, 6.2, 5.6, FUR)
    for i, tx in enumerate((cx - 3, cx, cx + 3)):
        c.put(tx, cy - 6, "V" if i % 2 else "i")
        c.put(tx + 1, cy - 6, "i")
    for i in range(6):  # fluff along its underside
        c.put(cx - 5 + i * 2, cy + 5, "V")
    c.outline()
    ey = int(round(cy - 1))
    if pose == "hurt":
        cross_eye(c, cx + 1, ey)
        cross_eye(c, cx + 4, ey)
    elif pose == "stunned":
        c.rect(cx, ey, cx + 1, ey, INK)
        c.rect(cx + 3, ey, cx + 4, ey, INK)
        stars(c, cx, 2, f)
    else:
        for ex in (cx, cx + 3):
            c.rect(ex, ey - 1, ex + 1, ey + 1, "w")
            c.rect(ex + 1, ey, ex + 1, ey + 1, INK)
    # a smile, or an open mouth in the air
    if air:
        c.rect(cx + 2, ey + 3, cx + 3, ey + 3, INK)
    elif pose != "hurt":
        c.put(cx + 1, ey + 3, INK)
        c.put(cx + 2, ey + 3, INK)
    c.put(cx - 3, int(cy) - 3, "w")  # the shine on its fur
    return c


def wing_poly(c, pts, ramp):
    """A membrane wing: filled dark, its leading edge lit, two ribs."""
    fill(c, poly(pts), ramp[0])
    c.line(pts[0][0], pts[0][1], pts[1][0], pts[1][1], ramp[1])
    mid = ((pts[1][0] + pts[2][0]) / 2, (pts[1][1] + pts[2][1]) / 2)
    c.line(pts[0][0], pts[0][1] + 1, mid[0], mid[1], ramp[1])


def flying_furry_sprites():
    note = ("The flying furry, facing right: a violet ball of fluff with bat wings.\n"
            "24 x 16 so its wings can spread; every pose shares a walker's box about\n"
            "its middle (origin 12 8).")
    def pose(p, n):
        return [flying_furry(p, f) for f in range(n)]
    write("enemies", "sp_flying_furry_idle", note + "\nWaiting: its folded wing twitches.",
          pose("stand", 4), (12, 8), 0.5, FF_BOX)
    write("enemies", "sp_flying_furry_walk", note + "\nWalking on after its glide.", pose("walk", 4),
          (12, 8), 0.5, FF_BOX)
    write("enemies", "sp_flying_furry_jump", note + "\nThe leap: wings up.", pose("jump", 2), (12, 8),
          0.25, FF_BOX)
    write("enemies", "sp_flying_furry_glide", note + "\nGliding down: slow wing beats.", pose("glide", 4),
          (12, 8), 0.25, FF_BOX)
    write("enemies", "sp_flying_furry_stunned", note + "\nStomped: dazed.", pose("stunned", 4), (12, 8),
          0.5, FF_BOX)
    write("enemies", "sp_flying_furry_hurt", note + "\nWhipped.", pose("hurt", 2), (12, 8), 0, FF_BOX)


# ---------------------------------------------------------------- the furry's riding poses
def furry_body(legs):
    """The furry's walking body without its feet, with feet of our own."""
    body = Canvas.from_rows(read_sprite("sp_furry_walk")[0][0])
    for y in range(13, 16):
        for x in range(16):
            body.px[y][x] = None
    body.rect(3, 12, 12, 12, "B")
    body.rect(4, 13, 11, 13, "B")
    for fx, fy in legs:
        body.rect(fx, fy, fx + 1, fy + 1, "B")
    body.outline()
    return body


def furry_riding():
    note = ("The furry riding its apple, facing right, in the furry's own look.\n"
            "Every walker pose shares one box, 12 x 13 above its feet (origin at its middle).")
    run = []
    for f in range(4):
        stride = [((3, 14), (10, 14)), ((5, 14), (8, 13)), ((2, 13), (11, 14)), ((6, 13), (8, 14))][f]
        c = furry_body(stride)
        if f % 2:
            c = c.shift(0, -1)
            c.outline()
        run.append(c)
    write("enemies", "sp_furry_run", note + "\nRunning on top of the rolling apple: quick short steps.",
          run, (8, 8), 0.5, WALKER_BOX)
    jump = []
    for f in range(2):
        c = furry_body(((4, 13), (10, 13))).shift(0, -1 + f)
        c.put(2, 1, "n")
        c.outline()
        jump.append(c)
    write("enemies", "sp_furry_jump", note + "\nThrown up: feet tucked in.", jump, (8, 8), 0.5, WALKER_BOX)
    fall = []
    for f in range(2):
        c = furry_body(((2 + f, 14), (11 - f, 14)))
        fall.append(c)
    write("enemies", "sp_furry_fall", note + "\nFalling: feet spread for the landing.", fall, (8, 8), 0.5,
          WALKER_BOX)


def apple():
    """A big red apple rolling left: its stem and leaf come round as it turns."""
    frames = []
    for f in range(8):
        c = Canvas(16, 16)
        c.ball(8, 7.5, 7.2, 7.2, APPLE)
        c.ball(8, 7.5, 7.2, 7.2, ["m"], only=lambda x, y: (x - 8) ** 2 + (y - 7.5) ** 2 > 40 and y > 9)
        a = math.radians(90 + f * 45)  # counterclockwise on screen as it rolls left
        sx, sy = 8 + 4.6 * math.cos(a), 7.5 - 4.6 * math.sin(a)
        c.put(sx, sy, "b")
        tx, ty = 8 + 6.6 * math.cos(a), 7.5 - 6.6 * math.sin(a)
        c.line(sx, sy, tx, ty, "b")
        la = a - math.radians(40)
        lx, ly = 8 + 6.4 * math.cos(la), 7.5 - 6.4 * math.sin(la)
        c.put(lx, ly, "g")
        c.put((lx + sx) / 2, (ly + sy) / 2, "l")
        c.outline()
        # the shine stays where the light is
        c.rect(4, 3, 5, 3, "y")
        c.put(4, 4, "Y")
        c.put(3, 5, "o")
        frames.append(c)
    write("enemies", "sp_apple", "The furry's apple, rolling left (mirrored rolling right).\n"
          "Origin at the top of its middle, where its rider's feet rest; its box is the\n"
          "round fruit, 14 x 15.", frames, (8, 0), 0.5, (1, 0, 15, 15))


# ---------------------------------------------------------------- spiko
SP_W, SP_H = 64, 48
SP_BOX = (10, 8, 54, 48)


def spike(c, bx, by, ang, length, lit):
    """A white spike from (bx, by) outward at angle `ang` (radians, screen up)."""
    dx, dy = math.cos(ang), -math.sin(ang)
    px, py = -dy, dx
    for t in range(length + 1):
        w = (length - t) / length * 2.2
        for s10 in range(-25, 26):
            s = s10 / 10
            if abs(s) > w:
                continue
            k = ("w" if s <= 0.3 else "4") if lit else ("4" if s <= 0 else "3")
            c.put(bx + dx * t + px * s, by + dy * t + py * s, k)


def plates(c, cx, cy, rx, ry, turn=0.0):
    """Darker seams between the shell's plates, turning with it."""
    for y in range(c.h):
        for x in range(c.w):
            k = c.px[y][x]
            if k not in SHELL_RAMP:
                continue
            nx, ny = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            if nx * nx + ny * ny > 0.86:
                continue
            a = math.degrees(math.atan2(ny, nx)) + turn
            r = math.sqrt(nx * nx + ny * ny)
            ring = r * 3.2
            seam = abs(ring - round(ring)) < 0.12 or (abs(((a + 15 * round(ring)) % 40) - 20) > 18.2)
            if seam and r > 0.2:
                c.px[y][x] = SHELL_RAMP[max(0, SHELL_RAMP.index(k) - 1)]


SHELL_RAMP = ["m", "r", "o", "y", "Y"]


def shell(c, cx, cy, rx, ry, turn=0.0, spikes=9, full=False, length=7):
    """The red shell dome (or a whole ball) crowned with spikes."""
    lo, hi = (0, 360) if full else (8, 172)
    for i in range(spikes):
        a = math.radians(lo + (hi - lo) * (i + 0.5) / spikes + turn)
        bx, by = cx + rx * 0.9 * math.cos(a), cy - ry * 0.9 * math.sin(a)
        spike(c, bx, by, a, length, lit=math.cos(a) - math.sin(a) < 0.6)
    c.ball(cx, cy, rx, ry, ["m", "r", "r", "r", "o", "o", "y"])
    plates(c, cx, cy, rx, ry, turn)


def spiko_frame(pose="idle", f=0, mouth=0, tuck=0.0, eyes="open", grey=False, fire=False):
    """Spiko facing right: a hunched giant spiky, its big head low at the front.

    tuck 0 (standing) to 1 (a closed ball)."""
    c = Canvas(SP_W, SP_H)
    breathe = (0, 0.5, 1, 0.5)[f % 4] if pose in ("idle", "spit") else 0
    if pose == "ball":
        turn = -f * 45 / 2
        shell(c, 32, 28, 18.5, 18.5, turn=turn, spikes=12, full=True, length=8)
        c.outline()
        c.rect(21, 15, 24, 15, "Y")
        c.put(20, 16, "Y")
        c.put(20, 17, "y")
        return c
    # feet with white claws
    if tuck < 0.7:
        for fx in (17, 38):
            c.ball(fx + 4, 45, 5.5, 3.2, FACE)
    # the body under the shell, skin-coloured, its belly lighter
    bx = 31 + tuck * 2
    body_cy = 33 - breathe * 0.5 + tuck * 2
    c.ball(bx, body_cy, 19 - tuck * 3, 12 - tuck * 2, FACE)
    # the shell over its back
    shell(c, 27 + tuck * 5, 27 + tuck * 2 - breathe * 0.5, 21 + tuck, 17 + tuck * 3, spikes=10)
    # the head, low at the front, a big snout
    if tuck < 0.9:
        hx = 49 - tuck * 10
        hy = 32 + tuck * 5 - breathe * 0.3
        c.ball(hx, hy, 10 - tuck * 4, 9 - tuck * 3, FACE)
        c.ball(hx + 6 - tuck * 5, hy + 4, 6.5 - tuck * 3, 5 - tuck * 2, FACE)  # snout
        if tuck < 0.5:  # a little arm
            c.ball(40, 40, 3.5, 3, FACE)
    c.outline()
    if tuck < 0.7:
        for fx in (17, 38):
            for tx in (fx + 2, fx + 5, fx + 8):
                c.put(tx, 47, "w")
        if tuck < 0.5:
            c.put(42, 42, "w")
            c.put(43, 41, "w")
    if grey:
        c.recolour({"m": "2", "r": "3", "o": "3", "y": "4", "Y": "5", "t": "2", "s": "3", "S": "4",
                    "w": "5"})
    if tuck < 0.9:
        hx = int(round(49 - tuck * 10))
        hy = int(round(32 + tuck * 5 - breathe * 0.3))
        ex, ey = hx + 1, hy - 3
        brow = "t" if not grey else "2"
        if eyes in ("open", "angry"):
            c.rect(ex - 2, ey - 2, ex + 2, ey + 2, "w")
            c.rect(ex - 2, ey - 2, ex - 2, ey - 2, brow)
            c.rect(ex, ey - 1, ex + 2, ey + 1, INK)
            c.put(ex + 1, ey - 1, "w")  # its glint
            c.rect(ex - 3, ey - 3, ex + 3, ey - 3, INK)
            if eyes == "angry":
                c.line(ex - 3, ey - 4, ex + 3, ey - 2, INK)
                c.rect(ex - 2, ey - 2, ex + 2, ey - 2, INK)
        elif eyes == "shut":
            c.line(ex - 2, ey, ex + 2, ey + 1, INK)
        elif eyes == "dizzy":
            c.rect(ex - 2, ey - 2, ex + 2, ey + 2, "w")
            for px, py in ((ex - 1, ey - 1), (ex, ey - 1), (ex + 1, ey), (ex, ey + 1), (ex - 1, ey),
                           (ex, ey)):
                c.put(px, py, INK)
        elif eyes == "x":
            c.rect(ex - 2, ey - 2, ex + 2, ey + 2, "w" if not grey else "5")
            for d in range(-2, 3):
                c.put(ex + d, ey + d, INK)
                c.put(ex + d, ey - d, INK)
        # nostril and mouth
        c.rect(hx + 9, hy + 1, hx + 10, hy + 1, "b" if not grey else "1")
        mx, my = hx + 10, 40 if tuck < 0.3 else hy + 7
        if mouth == 0:
            c.line(hx + 1, hy + 6, mx + 1, my - 1, INK)
            c.put(hx + 5, hy + 7, "w")  # a tooth
            c.put(hx + 9, hy + 7, "w")
        else:
            top, bot = my - 1 - mouth // 2, my + (mouth + 1) // 2
            c.rect(hx + 1, top, mx + 1, bot, INK)
            c.rect(hx + 2, top + 1, mx, bot - 1, "m" if not fire else "o")
            if fire:
                c.rect(hx + 4, top + 1, mx, bot - 1, "y")
                c.rect(mx - 2, my - 1, mx + 1, my, "Y")
            for tx in (hx + 4, hx + 8):
                c.put(tx, top + 1, "w")
    if pose == "dazed":
        stars(c, 47, 19, f, r=7)
    if not grey:  # the shine on its shell
        c.rect(16, 14, 20, 14, "Y")
        c.rect(14, 15, 15, 15, "Y")
        c.put(13, 16, "y")
    return c


def spiko():
    note = ("Spiko, the forest's boss, facing right: a giant spiky under a red shell of\n"
            "white spikes. 64 x 48, origin at its middle; every pose shares one box,\n"
            "44 x 40 above its feet.")
    write("bosses", "sp_spiko_idle", note + "\nStanding: it breathes, spikes bristling.",
          [spiko_frame("idle", f) for f in range(4)], (32, 24), 0.5, SP_BOX)
    mouths = [0, 1, 2, 2, 3, 3, 4, 4, 5, 5, 3, 1]
    spit = [spiko_frame("spit", f, mouth=m, eyes="angry", fire=7 <= f <= 10)
            for f, m in enumerate(mouths)]
    write("bosses", "sp_spiko_spit_fire", note + "\nSpitting: the jaws open on a glow; the fireball leaves on\n"
          "frame 9, from 27 px ahead of its middle and 16 below.", spit, (32, 24), 0.5, SP_BOX)
    tucks = [0.15, 0.35, 0.6, 0.85]
    roll_in = [spiko_frame("curl", f, tuck=t, eyes="shut" if t > 0.5 else "open") for f, t in
               enumerate(tucks)]
    roll_in += [spiko_frame("ball", f) for f in range(4)]
    write("bosses", "sp_spiko_roll_in", note + "\nCurling up: head and feet drawn in (0-3), the shell closed\n"
          "from frame 4, when the whip clinks off it.", roll_in, (32, 24), 0.5, SP_BOX)
    write("bosses", "sp_spiko_rolling", note + "\nRolling: a ball of spikes turning forward.",
          [spiko_frame("ball", f) for f in range(8)], (32, 24), 0.5, SP_BOX)
    hit = [spiko_frame("dazed", f, tuck=max(0.0, 0.6 - f * 0.15), eyes="dizzy") for f in range(8)]
    write("bosses", "sp_spiko_hit_wall", note + "\nCrashed into a wall: it uncurls, dazed, stars circling.",
          hit, (32, 24), 0.5, SP_BOX)
    die = []
    for f in range(12):
        fr = spiko_frame("die", f, eyes="x", grey=f >= 4, mouth=2 if f < 4 else 0)
        if f >= 8:  # it sinks and sags
            fr = fr.shift(0, min(3, f - 7))
        die.append(fr)
    write("bosses", "sp_spiko_die", note + "\nDefeated: crossed eyes, it turns grey and sags.", die,
          (32, 24), 0.5, SP_BOX)
    balls = []
    for f in range(4):
        c = Canvas(16, 12)
        c.ball(9, 6, 5.5, 4.2, ["m", "r", "o", "y"])
        c.ball(10, 6, 3, 2.2, ["y", "Y"])
        for i in range(3):  # its trail
            c.put(2 + i - (f % 2), 4 + ((f + i) % 3), "o" if i else "r")
        c.outline("m")
        c.outline()
        balls.append(c)
    write("bosses", "sp_spiko_fireball", "Spiko's fireball, flying right (mirrored to fly left).",
          balls, (8, 6), 0.3, (2, 2, 14, 10))
    rocks = []
    for f in range(2):
        c = Canvas(16, 16)
        c.ball(8, 10, 6.5, 5.8, ROCK)
        c.line(5, 8, 8, 11, "2")
        c.line(8, 11, 11, 9, "2")
        c.put(9 + f, 14, "g")  # a tuft of moss underneath
        c.put(4, 7, "l" if f else "g")
        c.outline()
        rocks.append(c)
    write("bosses", "sp_spiko_rock", "A rock shaken loose by spiko's crash; it hatches a small spiky.\n"
          "A walker's box, so the spiky stands where it landed.", rocks, (8, 8), 0.5, WALKER_BOX)


CREATURES = ["sp_frog_idle", "sp_frog_attack", "sp_frog_jump", "sp_frog_on_air", "sp_frog_fall",
             "sp_frog_land", "sp_frog_stunned", "sp_frog_hurt", "sp_flying_furry_idle",
             "sp_flying_furry_walk", "sp_flying_furry_jump", "sp_flying_furry_glide",
             "sp_flying_furry_stunned", "sp_flying_furry_hurt", "sp_furry_run", "sp_furry_jump",
             "sp_furry_fall", "sp_apple"]
BOSS = ["sp_spiko_idle", "sp_spiko_spit_fire", "sp_spiko_roll_in", "sp_spiko_rolling",
        "sp_spiko_hit_wall", "sp_spiko_die", "sp_spiko_fireball", "sp_spiko_rock"]


def sheet(names, path, per_row, zoom=3):
    """Every frame of the sprites, one sprite a row, on three grounds."""
    sys.path.insert(0, os.path.join(os.path.dirname(__file__), "pictures"))
    from canvas import Canvas as Picture  # noqa: E402
    rows = []
    for n in names:
        frames, origin = read_sprite(n)
        rows.append((n, frames, origin, len(frames[0][0]), len(frames[0])))
    gap = 4
    band_w = max(min(len(f), per_row) * (w + gap) for _, f, _, w, _ in rows) + gap
    height = sum(((len(f) + per_row - 1) // per_row) * (h + gap) for _, f, _, _, h in rows) + gap
    grounds = ["g", "B", "1"]  # leaves, earth, a dark cave
    pic = Picture(band_w * len(grounds), height, fill="g")
    for b, k in enumerate(grounds):
        pic.rect(b * band_w, 0, (b + 1) * band_w, height, k)
    y = gap
    for n, frames, (ox, oy), w, h in rows:
        for i in range(len(frames)):
            col, line = i % per_row, i // per_row
            for b in range(len(grounds)):
                pic.stamp(n, i, b * band_w + gap + col * (w + gap) + ox, y + line * (h + gap) + oy)
        y += ((len(frames) + per_row - 1) // per_row) * (h + gap)
    pic.write_png(path, zoom)


def main(argv):
    fire_frog()
    flying_furry_sprites()
    furry_riding()
    apple()
    spiko()
    if "--sheet" in argv:
        path = argv[argv.index("--sheet") + 1]
        sheet(CREATURES, path, 12)
        sheet(BOSS, os.path.join(os.path.dirname(path), "spiko_boss.png"), 6)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
