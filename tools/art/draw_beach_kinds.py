#!/usr/bin/env python3
"""Draws the beach creatures', hazards' and bosses' sprites as .sprite text.

The shapes are built from shaded ellipses, lines and boxes in palette keys,
outlined in ink, one function per sprite; the output under assets/sprites/
is the reviewable source the asset build turns into pictures. Re-run after
changing a shape:

    python3 tools/art/draw_beach_kinds.py

A hand-edited .sprite (or a drop-in .png) can replace any of them; running
this again overwrites only the files it lists.
"""
import math
import sys

from drawing import INK, Canvas, write_sprite as write


WALKER_BOX = (2, 3, 14, 16)

# ---------------------------------------------------------------- ramps
SHELL = ["m", "r", "o", "y", "Y"]
SKIN = ["t", "s", "S"]
WOOD = ["b", "B", "a", "n"]
FIRE = ["r", "o", "y", "Y"]
CORAL = ["v", "V", "i", "p"]
JELLY = ["V", "i", "p", "S", "w"]
PUFFER = ["a", "y", "Y"]
REEF = ["m", "r", "o", "y"]
WEED = ["F", "g", "l", "L"]
STONE = ["1", "2", "3", "4"]
BUBBLE = ["u", "c", "C", "w"]
ZAP = ["y", "Y", "w"]


def eye(c, x, y, look=-1):
    c.put(x, y, "w")
    c.put(x + (1 if look > 0 else -1) * 0 , y + 1, "w")
    c.put(x + (1 if look > 0 else 0), y + 1, INK)


# ---------------------------------------------------------------- hermit
def hermit_base(f):
    """Crawling left on a floor, 16 x 16, feet on the bottom row."""
    c = Canvas(16, 16)
    # the conch: a swirl of orange rings
    c.ball(9, 7.5, 5.3, 5.2, SHELL)
    for a in range(0, 330, 25):
        r = 0.8 + a / 90
        c.put(9 + r * math.cos(math.radians(a)), 7.5 - r * math.sin(math.radians(a)), "m")
    c.put(7, 4, "Y")
    # the crab peeking out at the front, claw forward
    c.ball(4.5, 11.5, 3.2, 2.6, SKIN)
    c.put(3, 10, "w")
    c.put(3, 11, INK)
    c.put(5, 10, "w")
    c.put(5, 11, INK)
    cl = 1 if f % 2 else 0
    c.ball(1.6, 12.5 - cl, 1.6, 1.4, ["t", "s"])
    # legs scuttling
    for i, lx in enumerate((4, 7, 10, 13)):
        off = (f + i) % 2
        c.line(lx, 13, lx - 1 + off, 15, "t")
    c.outline()
    return c


def hermit():
    walk = [hermit_base(f) for f in range(4)]
    note = ("The wall-crawling hermit: an orange conch with its crab peeking out.\n"
            "Origin at the top of its middle; the box is the whole 16 x 16 in every pose.")
    write("enemies", "sp_hermit_left", note + "\nCrawling left over a floor (legs down).",
          walk, (8, 0), 0.5, (0, 0, 16, 16))
    write("enemies", "sp_hermit_down", note + "\nCrawling down a block's left side (legs right).",
          [f.rot_ccw() for f in walk], (8, 0), 0.5, (0, 0, 16, 16))
    write("enemies", "sp_hermit_right", note + "\nCrawling right under a block (legs up).",
          [f.rot_ccw().rot_ccw() for f in walk], (8, 0), 0.5, (0, 0, 16, 16))
    write("enemies", "sp_hermit_up", note + "\nCrawling up a block's right side (legs left).",
          [f.rot_cw() for f in walk], (8, 0), 0.5, (0, 0, 16, 16))
    # the knocked-off dummy: the shell tumbling, crab tucked in
    tumble = []
    for f in range(4):
        c = Canvas(16, 16)
        c.ball(8, 9.5, 6, 5.5, SHELL)
        for a in range(0, 300, 30):
            r = 1 + a / 80
            c.put(8 + r * math.cos(math.radians(a + f * 90)), 9.5 - r * math.sin(math.radians(a + f * 90)), "m")
        c.put(4 + (f % 2) * 7, 12, "s")
        c.outline()
        c.put(2 + f * 3, 2, "Y")
        tumble.append(c)
    write("enemies", "sp_hermit_hurt", "The hermit knocked off: its shell tumbles, the crab tucked in.\n"
          "A walker's box, origin at its middle.", tumble, (8, 8), 0.5, WALKER_BOX)


# ---------------------------------------------------------------- tiki statue
def tiki_face(mouth, glow):
    c = Canvas(16, 24)
    c.rect(2, 2, 13, 23, "B")
    c.ball(8, 12, 7.5, 14, WOOD, only=lambda x, y: 2 <= x <= 13 and y >= 1)
    # carved brow and crown of leaves
    c.rect(2, 7, 13, 7, "b")
    for i, x in enumerate((3, 6, 9, 12)):
        c.line(x, 1, x + (1 if i % 2 else -1), -1, "g")
        c.put(x, 0, "l")
    # eyes, glowing in the dark of the carving, and the carved nose
    c.rect(2, 8, 13, 8, "b")
    for ex in (3, 10):
        c.rect(ex, 9, ex + 2, 11, "1")
        if glow:
            c.rect(ex, 10, ex + 1, 10, "o")
            c.put(ex + 1, 10, "Y")
            c.put(ex, 9, "y")
    c.rect(7, 10, 8, 12, "b")
    c.put(7, 10, "a")
    # the big mouth
    c.rect(3, 14, 12, 14, "b")
    if mouth > 0:
        c.rect(5, 15, 10, 14 + mouth, "1")
        c.rect(6, 15 + max(0, mouth - 2), 9, 14 + mouth, "m")
        for tx in (5, 7, 9):
            c.put(tx, 15, "n")
    else:
        c.rect(5, 15, 10, 15, "1")
    c.rect(4, 15 + max(1, mouth), 11, 15 + max(1, mouth), "b")
    # base stripes
    c.rect(2, 21, 13, 21, "b")
    c.outline()
    return c


def tiki():
    idle = [tiki_face(0, g) for g in (True, True, False, True)]
    write("enemies", "sp_tiki", "The tiki statue: a carved wooden head under a crown of leaves.\n"
          "Origin at its middle, its box the whole carving; it faces right.", idle, (8, 12), 0.25,
          (2, 0, 14, 24))
    mouths = [1, 2, 3, 4, 5, 5, 5, 2]
    spit = [tiki_face(m, True) for m in mouths]
    for i in (5, 6):  # the flame leaves the mouth on frame 6
        spit[i].put(12, 17, "o")
        spit[i].put(13, 17, "y")
    write("enemies", "sp_tiki_spit", "The tiki opens its mouth; the flame leaves on frame 6.",
          spit, (8, 12), 0.25, (2, 0, 14, 24))
    flames = []
    for f in range(4):
        c = Canvas(16, 8)
        c.ball(9, 4, 6, 3.2, FIRE[::-1][1:] + ["r"])
        c.ball(10, 4, 3.5, 2, ["y", "Y"])
        for i in range(3):
            c.put(2 + i * 2 - (f % 2), 3 + ((f + i) % 3) - 1, "o")
        c.outline("m")
        flames.append(c)
    write("enemies", "sp_tiki_flame", "A tiki's flame, flying right (mirrored to fly left).",
          flames, (8, 4), 0.5, (2, 1, 15, 7))


# ---------------------------------------------------------------- sea anemone
def anemone_frame(sway, squash, burst):
    c = Canvas(16, 16)
    top = 6 + squash
    c.ball(8, 13, 5.5, 3.5 + (0 if squash < 3 else 0.5), ["m", "r", "p"])
    for i, x0 in enumerate((3, 5, 7, 9, 11, 13)):
        lean = sway * (1 if i % 2 else -1) * 0.6 + (x0 - 8) * 0.25
        c.line(x0, 12, x0 + lean, top + abs(x0 - 8) * 0.4, "V" if i % 2 else "i")
        c.put(x0 + lean, top + abs(x0 - 8) * 0.4, "p")
    c.rect(5, 13, 11, 14, "m")
    c.put(6, 12, "p")
    c.put(10, 12, "p")
    if burst:
        c.ball(8, 4, 2.2, 2.2, ["g", "l", "L"])
    c.outline()
    return c


def anemone():
    idle = [anemone_frame(s, 0, False) for s in (0, 1, 0, -1)]
    write("enemies", "sp_sea_anemone_idle", "The sea anemone: pink-tipped tentacles on a red foot.\n"
          "A walker's box, origin at its middle.", idle, (8, 8), 0.25, WALKER_BOX)
    squash = [0, 1, 1, 2, 2, 3, 3, 4, 4, 0, 0, 0]
    shoot = [anemone_frame(0, s, i in (9, 10)) for i, s in enumerate(squash)]
    write("enemies", "sp_sea_anemone_shoot", "It draws in (frames 0-8) and spits (frames 9-10).",
          shoot, (8, 8), 0.4, WALKER_BOX)
    balls = []
    for f in range(2):
        c = Canvas(8, 8)
        c.ball(4, 4, 3, 3, ["F", "g", "l", "L"])
        c.put(3 - f, 2, "w")
        c.outline()
        balls.append(c)
    write("enemies", "sp_sea_anemone_projectile", "The anemone's green spit ball.", balls, (4, 4), 0.5,
          (1, 1, 7, 7))


# ---------------------------------------------------------------- tiki minion
def minion_frame(step, pose="walk"):
    """A little fellow behind a tall carved mask with feathers, in a grass skirt."""
    c = Canvas(16, 16)
    bob = 1 if step % 2 and pose == "walk" else 0
    # legs and feet
    for lx, off in ((6, 0), (9, 1)):
        lift = (step + off) % 2 if pose == "walk" else 0
        c.line(lx, 12, lx, 14 - lift, "s")
        c.put(lx, 15 - lift, "b")
        c.put(lx + (1 if lx > 7 else -1), 15 - lift, "b")
    # grass skirt
    c.rect(4, 10 + bob, 11, 12, "g")
    for x in range(4, 12):
        c.put(x, 13 if (x + step) % 2 else 12, "l" if x % 2 else "g")
    # the mask: a shaded plank with a dark rim
    top = 2 + bob
    c.rect(3, top, 12, top + 8, "B")
    c.ball(7.5, top + 4, 5.2, 6, WOOD, only=lambda x, y: 3 <= x <= 12 and top <= y <= top + 8)
    c.rect(3, top + 8, 12, top + 8, "b")
    # feathers
    for fx, k in ((5, "r"), (8, "o"), (10, "y")):
        c.line(fx, top - 1, fx + (fx - 8) * 0.3, top - 2, k)
    ey = top + 2
    if pose == "stunned":
        for ex in (4, 9):
            c.line(ex, ey, ex + 2, ey + 2, INK)
            c.line(ex + 2, ey, ex, ey + 2, INK)
    elif pose == "hurt":
        for ex in (4, 9):
            c.line(ex, ey + 1, ex + 2, ey + 1, INK)
    else:
        for ex in (4, 9):
            c.rect(ex, ey, ex + 2, ey + 2, "w")
            c.put(ex + (0 if ex < 8 else 1), ey + 1, INK)
            c.put(ex + 1, ey + 1, INK)
    # the mouth, teeth bared
    my = top + 6
    c.rect(5, my, 10, my + 1, "1")
    for tx in (5, 7, 9):
        c.put(tx, my, "n")
    c.outline()
    return c


def coconut(c, cx, cy, turn):
    c.ball(cx, cy, 3.2, 3.2, ["b", "B", "a"])
    a = math.radians(turn)
    for s in (-1, 1):
        c.line(cx, cy, cx + s * 5 * math.cos(a), cy - s * 5 * math.sin(a), "B")
        c.put(cx + s * 5 * math.cos(a), cy - s * 5 * math.sin(a), "n")


def tiki_minion():
    write("enemies", "sp_tiki_minion_walk", "The tiki minion: a little fellow behind a carved mask,\n"
          "in a grass skirt. A walker's box, origin at its middle.",
          [minion_frame(f) for f in range(4)], (8, 8), 0.5, WALKER_BOX)
    write("enemies", "sp_tiki_minion_idle", "The tiki minion waiting, boomerang in hand.",
          [minion_frame(0, "idle").shift(0, f % 2) for f in range(4)], (8, 8), 0.25, WALKER_BOX)
    st = []
    for f in range(4):
        c = minion_frame(0, "stunned")
        c.put(3 + f * 3, 0, "Y")
        c.put(12 - f * 2, 1, "y")
        st.append(c)
    write("enemies", "sp_tiki_minion_stunned", "Stomped: dizzy, stars about its crown.", st, (8, 8), 0.5,
          WALKER_BOX)
    write("enemies", "sp_tiki_minion_hurt", "Whipped: the mask knocked askew.",
          [minion_frame(0, "hurt"), minion_frame(1, "hurt").shift(0, -1)], (8, 8), 0, WALKER_BOX)
    shoot = []
    for f in range(8):
        c = minion_frame(0, "idle")
        # the arm winds back (0-3) and flings forward (4-7)
        if f < 4:
            hx, hy = 3 - f // 2, 6 - f
        else:
            hx, hy = 13, 8
        c.line(11 if f >= 4 else 4, 10, hx, hy, "s")
        if f < 4:
            coconut(c, hx, hy, 30 * f)
        c.outline()
        shoot.append(c)
    write("enemies", "sp_tiki_minion_shoot", "The throw: the boomerang leaves its hand on frame 4.",
          shoot, (8, 8), 0.5, WALKER_BOX)
    spin = []
    for f in range(4):
        c = Canvas(12, 12)
        coconut(c, 5.5, 5.5, f * 45)
        c.outline()
        spin.append(c)
    write("enemies", "sp_tiki_boomerang", "The coconut boomerang, spinning.", spin, (6, 6), 0.5,
          (1, 1, 11, 11))


# ---------------------------------------------------------------- jellyfish
def jelly(c, cx, cy, rx, ry, pulse, f, ramp=JELLY, tentacle="i", glow=False):
    c.ball(cx, cy, rx + pulse * 0.5, ry - pulse * 0.5, ramp,
              only=lambda x, y: y <= cy + ry * 0.35)
    n = max(3, int(rx * 0.9))
    for i in range(n):
        tx = cx - rx + 1 + i * (2 * rx - 2) / max(1, n - 1)
        ln = ry * 1.1 + pulse
        for k in range(int(ln)):
            c.put(tx + math.sin((k + f * 2 + i) * 0.9) * 0.8, cy + ry * 0.35 + 1 + k,
                  tentacle if k % 3 else "p")
    ey = cy - ry * 0.05
    for ex in (cx - rx * 0.38, cx + rx * 0.38):
        c.put(ex, ey, INK)
        c.put(ex, ey - 1, INK if not glow else "Y")


def jellyfish():
    idle = []
    for f, p in enumerate((0, 1, 1, 0)):
        c = Canvas(16, 16)
        jelly(c, 8, 7, 5.5, 4.5, p, f)
        c.outline()
        idle.append(c)
    write("enemies", "sp_jellyfish_idle", "The jellyfish: a lilac bell that pulses as it sinks.\n"
          "A walker's box, origin at its middle.", idle, (8, 8), 0.25, WALKER_BOX)
    swim = []
    for f, p in enumerate((2, 3, 2, 1, 0, -1)):
        c = Canvas(16, 16)
        jelly(c, 8, 7 - (1 if f < 3 else 0), 5.5, 4.5, p, f)
        c.outline()
        swim.append(c)
    write("enemies", "sp_jellyfish_swim", "A swim stroke: the bell squeezes and springs open.",
          swim, (8, 8), 0.5, WALKER_BOX)
    zap = []
    for f in range(8):
        c = Canvas(16, 16)
        jelly(c, 8, 7, 5.5, 4.5, f % 2, f, ["i", "p", "S", "Y", "w"], "y", True)
        c.outline()
        for a in range(0, 360, 90):
            r = 6 + (f % 3)
            aa = math.radians(a + f * 25)
            c.put(8 + r * math.cos(aa), 8 - r * math.sin(aa), "Y")
            c.put(8 + (r - 1) * math.cos(aa), 8 - (r - 1) * math.sin(aa), "y")
        zap.append(c)
    write("enemies", "sp_jellyfish_electrify", "Charged: the bell glows and sparks crackle round it.",
          zap, (8, 8), 0.5, WALKER_BOX)


# ---------------------------------------------------------------- blowfish
def puffer(size, f, spikes=False, hurt=False):
    c = Canvas(24, 24)
    r = 5 + size
    tail = 1 if f % 2 else 0
    c.ball(12, 12, r, r * 0.85 + size * 0.15, PUFFER)
    # tail and fin
    c.line(12 + r + 1, 12 - 1 - tail, 12 + r + 2, 12 - 2 - tail, "o")
    c.line(12 + r + 1, 12 + 1 + tail, 12 + r + 2, 12 + 2 + tail, "o")
    c.rect(12 + r, 11, 12 + r, 13, "o")
    # belly and spots
    c.ball(12, 12 + r * 0.45, r * 0.7, r * 0.35, ["n", "Y"])
    for sx, sy in ((-0.3, -0.5), (0.25, -0.35), (0.5, 0.05)):
        c.put(12 + sx * r, 12 + sy * r, "a")
    # face, looking left
    if hurt:
        c.line(12 - r * 0.55 - 1, 10, 12 - r * 0.55 + 1, 12, INK)
        c.line(12 - r * 0.55 + 1, 10, 12 - r * 0.55 - 1, 12, INK)
    else:
        c.put(12 - r * 0.55, 10, "w")
        c.put(12 - r * 0.55, 11, INK)
    c.put(12 - r + 1, 13, "r")
    c.outline()
    if spikes or size >= 3:
        n = 8 if size < 5 else 12
        for i in range(n):
            a = math.radians(i * 360 / n + 10)
            ln = 2 if not spikes else 3
            x0, y0 = 12 + (r + 0.5) * math.cos(a), 12 - (r * 0.9 + 0.5) * math.sin(a)
            c.line(x0, y0, x0 + ln * math.cos(a), y0 - ln * math.sin(a), "n" if spikes else "B")
            if spikes:
                c.put(x0 + ln * math.cos(a), y0 - ln * math.sin(a), "w")
    return c


def blowfish():
    write("enemies", "sp_blowfish_walk", "The blowfish floating, fanning its tail; it faces left.\n"
          "24 x 24 for its puffed-up poses, a box of 12 x 12 about its middle.",
          [puffer(0, f) for f in range(4)], (12, 12), 0.5, (6, 6, 18, 18))
    write("enemies", "sp_blowfish_hurt", "Whipped: dazed.", [puffer(0, f, hurt=True) for f in range(2)],
          (12, 12), 0.5, (6, 6, 18, 18))
    frames = []
    for f in range(20):
        if f <= 15:
            size = min(5, f // 3)
        elif f == 16:
            size = 6
        else:
            size = 6 - (f - 16) * 2
        frames.append(puffer(max(0, size), f, spikes=(f == 16)))
    write("enemies", "sp_blowfish_attack", "Puffing up (frames 1-15), the spikes fly on frame 16,\n"
          "then it lets the water out.", frames, (12, 12), 0.5, (6, 6, 18, 18))
    ways = {"right": 0, "up_right": 45, "up": 90, "up_left": 135, "left": 180,
            "down_left": 225, "down": 270, "down_right": 315}
    for name, deg in ways.items():
        c = Canvas(8, 8)
        a = math.radians(deg)
        c.line(4 - 2.5 * math.cos(a), 4 + 2.5 * math.sin(a), 4 + 3 * math.cos(a), 4 - 3 * math.sin(a), "n")
        c.put(4 - 2.5 * math.cos(a), 4 + 2.5 * math.sin(a), "B")
        c.put(4 + 3 * math.cos(a), 4 - 3 * math.sin(a), "w")
        c.outline()
        write("enemies", f"sp_fish_spike_{name}", f"A blowfish spike flying {name.replace('_', ' ')}.",
              [c], (4, 4), 0, (2, 2, 6, 6))
    # the spawner: a rocky burrow that opens to let a blowfish out
    frames = []
    for f, o in enumerate((1, 2, 3, 3, 2, 1)):
        c = Canvas(24, 24)
        c.ball(12, 18, 11, 5.5, ["2", "3", "4", "5"])
        c.ball(12, 16.5, 4 + o, 0.8 + o * 0.8, ["0", "1", "N"], light=(0.5, 0.7, 0.3))
        for x, top in ((3, 13), (4, 12), (20, 12), (21, 14)):
            c.line(x, top, x, 17, "g")
            c.put(x, top, "l")
        c.outline()
        for i in range(o):
            c.put(10 + i * 2, 12 - o * 2 - i, "C")
            c.put(11 + i * 2, 11 - o * 2 - i, "w")
        frames.append(c)
    write("enemies", "sp_blow_fish_spawner", "A blowfish burrow: it opens, lets a blowfish out\n"
          "(frames 2-3) and closes.", frames, (12, 12), 0.4, (2, 8, 22, 24))
    fish = []
    for f in range(4):
        c = Canvas(16, 16)
        c.ball(7.5, 8, 5.5, 3.5, REEF)
        for sx in (5, 9):
            c.rect(sx, 5, sx, 11, "w")
        wag = (0, 1, 0, -1)[f]
        c.line(13, 8, 15, 6 + wag, "o")
        c.line(13, 8, 15, 10 + wag, "o")
        c.put(14, 8, "o")
        c.put(7, 4, "o")
        c.put(3, 7, "w")
        c.put(3, 8, INK)
        c.outline()
        fish.append(c)
    write("enemies", "sp_fish", "The fish: orange with white bands, swimming left.\n"
          "Its box is its body, origin at its middle.", fish, (8, 8), 0.5, (2, 4, 14, 13))


# ---------------------------------------------------------------- seaweed
def weed(h, f, charged):
    c = Canvas(16, h)
    for i, bx in enumerate((5, 8, 11)):
        top = 2 + (i % 2) * 3 + (0 if h > 16 else 2)
        for y in range(top, h):
            t = (h - y) / h
            sway = math.sin((y + f * 3 + i * 4) * 0.35) * 1.6 * t
            k = WEED[min(len(WEED) - 1, (y + i) % len(WEED))] if y % 4 else WEED[-1]
            c.put(bx + sway, y, k)
            c.put(bx + sway + 1, y, WEED[1])
        c.put(bx + 1, top, WEED[-1])
    c.rect(4, h - 2, 12, h - 1, "F")
    c.outline()
    if charged:
        electrify(c, h, f)
    return c


def zigzag(c, pts, k="w"):
    """A bolt through these points, each leg drawn whole; its pixels."""
    drawn = []
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        c.line(x0, y0, x1, y1, k)
        n = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        drawn += [(int(round(x0 + (x1 - x0) * j / max(1, n - 1))),
                   int(round(y0 + (y1 - y0) * j / max(1, n - 1)))) for j in range(n)]
    return drawn


def electrify(c, h, f):
    """The charge: the fronds lit from inside in a gold glow, white bolts
    crackling across the plant and off its tip, changing every frame so the
    whole plant flickers."""
    c.recolour({"F": "g", "g": "l", "l": "L", "L": "Y"})
    c.outline("Y" if f % 2 else "y")
    bolts = []
    # one bolt across the plant per 16 px of it, at heights that hop each frame
    for i in range(max(1, h // 16)):
        y = 4 + (f * 9 + i * 16) % max(1, h - 8)
        up = -1 if (f + i) % 2 else 1
        bolts += zigzag(c, [(1, y), (4, y + 2 * up), (8, y - up), (11, y + 2 * up), (14, y)])
    # a forked spark leaping off the top
    tx = 5 + (f * 3) % 6
    bolts += zigzag(c, [(tx, 3), (tx + 1, 1), (tx - 1, 0)])
    bolts += zigzag(c, [(tx + 1, 1), (tx + 3, 0)])
    # a gold rim where the bolts stand out of the plant
    for x, y in bolts:
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if c.inside(x + dx, y + dy) and c.get(x + dx, y + dy) is None:
                c.put(x + dx, y + dy, "y")


def seaweed():
    for size, h in (("small", 16), ("medium", 32), ("large", 48)):
        box = (3, 2, 13, h)
        note = f"Electric seaweed, {size}: it rises from the sea floor; origin at its foot."
        write("enemies", f"sp_seaweed_{size}_idle", note + "\nSwaying, harmless.",
              [weed(h, f, False) for f in range(4)], (8, h), 0.25, box)
        write("enemies", f"sp_seaweed_{size}_attack", note + "\nCharged: lit from inside in a gold glow, white bolts crackling across it.",
              [weed(h, f, True) for f in range(4)], (8, h), 0.25, box)


# ---------------------------------------------------------------- fire vents
def vent(f, flame):
    c = Canvas(16, 64)
    # the carved stone block set in the floor: a tiki face under the grate
    c.rect(0, 48, 15, 63, INK)
    c.rect(1, 49, 14, 62, "3")
    c.rect(1, 49, 14, 49, "4")
    c.rect(1, 49, 1, 62, "4")
    c.rect(14, 50, 14, 62, "2")
    c.rect(2, 62, 14, 62, "2")
    c.rect(3, 50, 12, 51, INK)  # the grate
    for gx in (5, 8, 11):
        c.put(gx, 50, "3")
    glow = "o" if f % 2 else "r"
    for gx in (4, 7, 10):
        c.put(gx, 51, glow)
    c.rect(2, 53, 13, 53, "2")  # the brow
    for ex in (3, 10):
        c.rect(ex, 54, ex + 2, 55, "1")
        c.put(ex + 1, 55, glow if f % 2 == 0 else "m")
    c.rect(7, 55, 8, 57, "2")  # the nose
    c.rect(4, 58, 11, 60, "1")  # the mouth
    for tx in (5, 7, 9):
        c.put(tx, 58, "4")
        c.put(tx + 1, 60, "4")
    if flame:
        height = flame
        for y in range(48 - height, 48):
            t = (48 - y) / max(1, height)
            wide = 5.5 * (1 - t * 0.55) + math.sin(y * 0.7 + f) * 0.9
            for x in range(16):
                d = abs(x + 0.5 - 8) / max(0.5, wide)
                if d <= 1:
                    k = "Y" if d < 0.3 else "y" if d < 0.55 else "o" if d < 0.8 else "r"
                    if t > 0.85:
                        k = "o" if d < 0.5 else "r"
                    c.put(x, y, k)
        flame_only = Canvas(16, 64)
        for y in range(48):
            for x in range(16):
                flame_only.px[y][x] = c.px[y][x]
        flame_only.outline("m")
        for y in range(48):
            for x in range(16):
                if flame_only.px[y][x] == "m" and c.px[y][x] is None:
                    c.px[y][x] = "m"
        for i in range(3):
            c.put(4 + ((f + i) * 5) % 8, 48 - height - 2 - i * 2, "o")
    return c


def vents():
    note = ("A tiki fire vent: a carved stone block set into the floor, its grate at the top.\n"
            "Origin at the middle of its top (the floor's surface); the box is the block.")
    write("enemies", "sp_tiki_flames_idle", note + "\nIdle: embers glow in the grate.",
          [vent(f, 0) for f in range(4)], (8, 48), 0.25, (0, 48, 16, 64))
    heights = [14, 28, 40, 46, 46, 46, 46, 46, 46, 40, 26, 10]
    write("enemies", "sp_tiki_flames_attack", note + "\nErupting: the flame leaps up to 46 px and dies down.",
          [vent(f, h) for f, h in enumerate(heights)], (8, 48), 0.25, (0, 48, 16, 64))
    frames = []
    for f in range(12):
        c = Canvas(16, 64)
        c.rect(3, 4, 12, 47, "r")
        frames.append(c)
    write("masks", "sp_tiki_flames_collision", "The flame's hit area above a vent, never drawn; it lasts\n"
          "as long as the eruption (12 frames at 0.25).", frames, (8, 48), 0.25, (3, 4, 13, 48))


# ---------------------------------------------------------------- the boss
def giant(f, mode="idle", phase=0.0):
    c = Canvas(48, 48)
    pulse = math.sin(phase) * 1.5
    ramp = JELLY if mode != "zap" else ["i", "p", "S", "Y", "w"]
    if mode == "charge" and f % 2:
        ramp = ["V", "i", "p", "S", "Y"]
    if mode == "die":
        ramp = ["2", "3", "i", "p", "S"]
    cy = 18
    rx, ry = 19 + pulse, 14 - pulse
    # tentacles first, so the bell covers their tops
    for i in range(7):
        tx = 24 - 15 + i * 5
        ln = 18 + (i % 3) * 3 - (mode == "die") * f
        for k in range(int(max(0, ln))):
            wig = math.sin((k * 0.5) + phase + i) * 1.5
            kk = "i" if k % 4 else "p"
            if mode == "zap":
                kk = "y" if k % 3 else "Y"
            c.put(tx + wig, cy + 8 + k, kk)
            if i % 2 == 0:
                c.put(tx + wig + 1, cy + 8 + k, "V" if mode != "zap" else "y")
    c.ball(24, cy, rx, ry, ramp, only=lambda x, y: y <= cy + 9)
    # a frilled rim
    for x in range(int(24 - rx) + 1, int(24 + rx)):
        if (x + f) % 3 == 0:
            c.put(x, cy + 9, "p" if mode != "die" else "3")
    # spots of light on the bell
    c.ball(15, 11, 3, 2, ["S", "w"])
    c.put(31, 9, "w")
    # the face
    if mode == "die":
        for ex in (18, 30):
            c.line(ex - 2, 15, ex + 2, 19, INK)
            c.line(ex + 2, 15, ex - 2, 19, INK)
        c.line(21, 23, 27, 23, INK)
    else:
        for ex in (18, 30):
            c.rect(ex - 1, 14, ex + 1, 18, INK)
            c.put(ex - 1, 14, "w")
            c.put(ex, 15, "w")
        if mode == "spit":
            o = [0, 1, 2, 3, 3, 2, 1, 0][f]
            c.ball(24, 23, 2 + o * 0.6, 1 + o * 0.7, ["m", "1"])
        else:
            c.line(21, 22, 23, 23, INK)
            c.line(24, 23, 27, 22, INK)
        c.put(14, 20, "p")
        c.put(34, 20, "p")
    c.outline()
    if mode in ("charge", "fade"):
        n = 1 + f // 2 if mode == "charge" else max(0, (24 - f) // 2)
        for i in range(n):
            a = math.radians(i * 67 + f * 31)
            x0, y0 = 24 + 20 * math.cos(a), 19 - 15 * math.sin(a)
            c.put(x0, y0, "Y")
            c.put(x0 + 1, y0 - 1, "y")
            c.put(x0 - 1, y0 + 1, "y")
    if mode == "zap":
        charge = f
        for i in range(6 if charge >= 10 else 2 + charge // 3):
            a = math.radians(i * 60 + f * 17)
            r0 = 18 if charge >= 10 else 22
            r1 = 23
            x0, y0 = 24 + r0 * math.cos(a), 22 - r0 * math.sin(a)
            x1, y1 = 24 + r1 * math.cos(a), 22 - r1 * math.sin(a)
            c.line(x0, y0, (x0 + x1) / 2 + 1, (y0 + y1) / 2 - 1, "Y")
            c.line((x0 + x1) / 2 + 1, (y0 + y1) / 2 - 1, x1, y1, "y")
    if mode == "die" and f >= 3:
        for i in range(f - 2):
            a = math.radians(i * 47 + 20)
            c.put(24 + (10 + f) * math.cos(a), 22 - (8 + f) * math.sin(a), "w")
    return c


def boss():
    box = (6, 4, 42, 40)
    note = "The giant jellyfish, 48 x 48; origin at its middle, one box for every pose."
    write("bosses", "sp_giant_jellyfish_idle", note + "\nIdle: its bell breathes in and out.",
          [giant(f, "idle", f * math.pi / 3) for f in range(6)], (24, 24), 0.2, box)
    write("bosses", "sp_giant_jellyfish_attack", note + "\nSpitting: a bubble leaves at each end of the animation.",
          [giant(f, "spit", f * 0.4) for f in range(8)], (24, 24), 0.25, box)
    write("bosses", "sp_giant_jellyfish_electrified", note + "\nElectrified: it charges up (frames 0-9),\n"
          "discharges (10-17, the whip shocks the hero) and fades (18-23).",
          [giant(f, "charge" if f < 10 else "zap" if f <= 17 else "fade", f * 0.5) for f in range(24)],
          (24, 24), 0.4, box)
    write("bosses", "sp_giant_jellyfish_die", note + "\nDefeated: it greys and its tentacles draw up.",
          [giant(f, "die", f * 0.3) for f in range(10)], (24, 24), 0.25, box)
    bub = []
    for f in range(2):
        c = Canvas(12, 12)
        c.ball(6, 6, 5 - f * 0.3, 5 + f * 0.3, BUBBLE, light=(-0.7, -0.7, 0.3))
        c.ball(6, 6, 3.2, 3.2, ["c"])
        c.put(4, 3, "w")
        c.put(3, 4, "w")
        c.outline("u")
        bub.append(c)
    write("bosses", "sp_giant_jellyfish_bubble", "The boss's bubble.", bub, (6, 6), 0.25, (1, 1, 11, 11))
    appear = []
    for f in range(8):
        c = Canvas(16, 16)
        s = (f + 1) / 8
        jelly(c, 8, 8, max(1.5, 5 * s), max(1.5, 4 * s), 0, f, ["p", "S", "w"])
        c.outline()
        if f < 4:
            c.put(8 + f * 2 - 3, 2 + f, "w")
        appear.append(c)
    write("bosses", "sp_jellyfish_spawn_appear", "A small jellyfish summoned: it swells out of a glint.",
          appear, (8, 8), 1, WALKER_BOX)
    swim = []
    for f in range(4):
        c = Canvas(16, 16)
        jelly(c, 8, 7, 5, 4, (0, 1, 2, 1)[f], f, ["m", "r", "p", "S"], "p")
        c.outline()
        swim.append(c)
    write("bosses", "sp_jellyfish_spawn_swim", "The small jellyfish chasing: pink, angry-eyed.",
          swim, (8, 8), 0.25, WALKER_BOX)
    zap = []
    for f in range(4):
        c = Canvas(16, 16)
        jelly(c, 8, 7, 5, 4, f % 2, f, ["p", "S", "Y", "w"], "y", True)
        c.outline()
        for a in (30, 150, 270):
            aa = math.radians(a + f * 40)
            c.put(8 + 7 * math.cos(aa), 8 - 7 * math.sin(aa), "Y")
        zap.append(c)
    write("bosses", "sp_jellyfish_spawn_electrified", "The small jellyfish charged.", zap, (8, 8), 0.25,
          WALKER_BOX)


# ---------------------------------------------------------------- health bars
def bar(icon, frame_ramp, fill):
    c = Canvas(104, 16)
    # the slot, 80 px long, for twenty 4 px fragments
    c.rect(19, 3, 100, 12, frame_ramp[2])
    c.rect(20, 4, 99, 11, "1")
    c.rect(19, 3, 100, 3, frame_ramp[3])
    c.rect(19, 12, 100, 12, frame_ramp[1])
    c.rect(101, 5, 102, 10, frame_ramp[2])
    # the icon's medallion
    c.ball(9, 8, 8, 7.5, frame_ramp)
    c.ball(9, 8, 5.8, 5.5, ["1"])
    icon(c)
    c.outline()
    frag = Canvas(4, 8)
    frag.rect(0, 0, 3, 7, fill[1])
    frag.rect(0, 0, 3, 1, fill[2])
    frag.rect(0, 6, 3, 7, fill[0])
    frag.rect(3, 0, 3, 7, fill[0])
    return c, frag


def bars():
    def icon_jelly(c):
        jelly(c, 9, 7, 4, 3, 0, 0, ["V", "i", "p"])

    def icon_spiko(c):
        c.ball(9, 9, 4, 3, ["m", "r", "o"])
        for x in (6, 8, 10, 12):
            c.put(x, 5, "w")

    def icon_cactus(c):
        c.rect(8, 4, 10, 12, "g")
        c.rect(5, 6, 6, 9, "g")
        c.rect(12, 5, 13, 8, "g")
        c.put(9, 5, "L")

    def icon_jack(c):
        c.rect(6, 5, 12, 11, "B")
        c.rect(6, 5, 12, 5, "a")
        c.put(8, 8, "r")
        c.put(10, 8, "r")

    def icon_mage(c):
        c.line(9, 3, 5, 11, "V")
        c.line(9, 3, 13, 11, "V")
        c.rect(6, 9, 12, 11, "V")
        c.put(9, 5, "y")

    table = [
        ("jelly", "the giant jellyfish", icon_jelly, ["N", "u", "c", "C"], ["m", "p", "S"]),
        ("spiko", "the spiko", icon_spiko, ["F", "g", "l", "L"], ["m", "r", "o"]),
        ("cactus", "the cactus", icon_cactus, ["b", "B", "a", "n"], ["F", "g", "L"]),
        ("jack", "Jack", icon_jack, ["2", "3", "4", "5"], ["N", "u", "c"]),
        ("mage", "the mage", icon_mage, ["v", "V", "i", "p"], ["v", "V", "i"]),
    ]
    for key, who, icon, frame_ramp, fill in table:
        c, frag = bar(icon, frame_ramp, fill)
        write("bosses", f"sp_{key}_healthbar", f"The health bar of {who}: its medallion and a slot of\n"
              "twenty fragments. The origin is the right end of the slot, where the first\n"
              "fragment goes; the others go leftward, 4 px apart.", [c], (96, 4), 0)
        write("bosses", f"sp_{key}_health_fragment", f"One point of {who}'s health.", [frag], (0, 0), 0)


def main():
    hermit()
    tiki()
    anemone()
    tiki_minion()
    jellyfish()
    blowfish()
    seaweed()
    vents()
    boss()
    bars()
    return 0


if __name__ == "__main__":
    sys.exit(main())
