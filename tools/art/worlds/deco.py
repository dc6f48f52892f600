# Decorations: palms, shells, rocks, signs, driftwood, grass, the huts' boards.
import math
from drawing import Canvas, noise

def palm(lean=1):
    """A 48 x 64 palm: a curved ringed trunk, a crown of broad drooping fronds,
    coconuts, outlined in ink. lean: 1 bends right, -1 left."""
    img = Canvas(48, 64)
    # the trunk: from the foot (centre 23, row 63) up to the crown
    top_x = 24 + lean * 7
    for i in range(47):
        t = i / 46.0
        x = 23 + lean * 7 * t * t
        y = 63 - i
        w = 3.0 - t * 1.0
        for dx in range(-4, 5):
            if abs(dx + 0.5 - (x - int(x))) > w:
                continue
            px = int(x) + dx
            u = (dx + 0.5 - (x - int(x))) / w  # -1 left edge .. 1 right edge
            k = 'n' if u < -0.45 else ('B' if u > 0.4 else 'a')
            if y % 4 == 0: k = 'B' if u < 0.4 else 'b'  # the rings
            img.put(px, y, k)
    cx, cy = int(round(top_x)), 17
    # fronds: arcs up and over (rise a, fall b), a rib with leaflets hanging off
    fronds = [(-1, 20, 0.55, 0.055), (1, 20, 0.55, 0.055), (-1, 15, 1.0, 0.07), (1, 15, 1.0, 0.07),
              (-1, 11, 1.5, 0.1), (1, 11, 1.5, 0.1), (-1, 17, 0.2, 0.06), (1, 17, 0.2, 0.06)]
    for side, length, a, b in fronds:
        for i in range(length):
            x = cx + side * i
            y = cy - a * i + b * i * i
            t = i / float(length)
            img.put(int(round(x)), int(round(y)), 'L' if t < 0.6 else 'l')
            img.put(int(round(x)), int(round(y)) + 1, 'l' if t < 0.5 else 'g')
            if t < 0.35:
                img.put(int(round(x)), int(round(y)) - 1, 'l')
            if i > 1 and i % 2 == 0:
                n = 2 + int((1 - t) * 3)
                for j in range(1, n + 1):
                    img.put(int(round(x + side * j * 0.5)), int(round(y)) + 1 + j, 'g' if j < n else 'F')
    for dx, dy in ((-2, 3), (2, 3), (0, 5)):  # coconuts
        for u in range(-1, 2):
            for v in range(-1, 2):
                if abs(u) + abs(v) < 2:
                    img.put(cx + dx + u, cy + dy + v, 'b')
        img.put(cx + dx - 1, cy + dy, 'B')
        img.put(cx + dx, cy + dy - 1, 'a')
    return img.outline('0')


def small(kind):
    img = Canvas(16, 16)
    if kind == 'shell':  # a pink scallop lying on the ground
        rows = ["......0000......",
                "....00pSSp00....",
                "...0pSpSSpSp0...",
                "...0SpSpSpSpS0..",
                "..0pSpSpSpSpS0..",
                "..0ppSpSpSpSp0..",
                "...0pppppppp0...",
                "....00ssss00....",
                "......0000......"]
        img.blit(Canvas.from_rows(rows), 0, 16 - len(rows))
    elif kind == 'starfish':
        cx, cy = 8, 12
        for y in range(16):
            for x in range(16):
                a = math.atan2(y + 0.5 - cy, x + 0.5 - cx)
                r = math.hypot(x + 0.5 - cx, (y + 0.5 - cy) * 1.7)
                arm = 2.2 + 3.6 * max(0, math.cos(5 * (a + math.pi / 2)))
                if r < arm:
                    img.put(x, y, 'o' if r < arm - 1 else 'm')
                    if r < 1.6: img.put(x, y, 'y')
        img = img.outline('0')
    elif kind == 'rock':
        rows = ["................",
                "......0000......",
                "....00443300....",
                "...0433332210...",
                "..04333322221.0.",
                "..0332322222110.",
                ".03322222221110.",
                ".01222222211110.",
                "..0011111111000."]
        img.blit(Canvas.from_rows(rows), 0, 16 - len(rows))
    elif kind == 'coconut':
        for y in range(16):
            for x in range(16):
                d = math.hypot(x + 0.5 - 8, (y + 0.5 - 12) * 1.1)
                if d < 4.2:
                    img.put(x, y, 'B' if d < 2.5 and x < 8 and y < 12 else 'b')
        img.put(6, 10, 'a'); img.put(7, 9, 'a')
        img.put(8, 12, '0'); img.put(10, 11, '0'); img.put(9, 13, '0')
        img = img.outline('0')
    elif kind == 'pebbles':
        for (x, y, k) in ((3, 14, '3'), (4, 14, '4'), (3, 15, '2'), (4, 15, '2'), (9, 15, 'a'), (10, 15, 'B'), (10, 14, 'n'),
                          (12, 15, '3'), (13, 15, '2'), (12, 14, '4')):
            img.put(x, y, k)
        img = img.outline('0')
    elif kind == 'spiral':
        rows = ["................",
                ".......00.......",
                "......0SS0......",
                ".....0SsSS0.....",
                "....0SsttsS0....",
                "....0StSSts0....",
                "...0SstSStsS0...",
                "...0SsttttssS0..",
                "....0SsssssS0...",
                ".....00000000..."]
        img.blit(Canvas.from_rows(rows), 0, 16 - len(rows))
    elif kind == 'flower':
        stem = [(8, 15), (8, 14), (8, 13), (7, 12), (8, 11)]
        for x, y in stem: img.put(x, y, 'g')
        img.put(9, 13, 'l'); img.put(10, 12, 'l'); img.put(6, 14, 'l')
        for (x, y) in ((7, 8), (8, 7), (9, 8), (8, 9), (7, 7), (9, 9), (9, 7), (7, 9), (6, 8), (10, 8), (8, 6), (8, 10)):
            img.put(x, y, 'r')
        img.put(8, 8, 'Y'); img.put(7, 7, 'p'); img.put(8, 6, 'p')
        img = img.outline('0')
    return img

def grass(f, seed=1, colours=('F', 'g', 'l', 'L')):
    """A tuft of beach grass swaying with the frames (0 rest, 1 right, 2 rest, 3 left)."""
    img = Canvas(16, 16)
    sway = (0, 1, 0, -1)[f]
    blades = [(4, 8), (6, 11), (8, 13), (10, 10), (12, 7), (7, 6), (9, 9)]
    F, g, l, L = colours
    for bx, h in blades:
        for i in range(h):
            t = i / float(h)
            x = bx + (sway * t * t * 2.2) + (bx - 8) * 0.25 * t
            y = 15 - i
            img.put(int(round(x)), y, l if i > h * 0.6 else g)
        img.put(int(round(bx + sway * 2.2 + (bx - 8) * 0.25)), 15 - h + 1, L)
    img = img.outline(F)
    return img

def driftwood():
    img = Canvas(32, 16)
    for x in range(2, 30):
        top = 9 + int(round(math.sin(x * 0.4) * 0.6))
        for y in range(top, 15):
            k = 'a' if y == top + 1 else ('B' if y < 13 else 'b')
            if (x * 3 + y) % 7 == 0: k = 'b'
            img.put(x, y, k)
    # a stub branch
    for i in range(5):
        img.put(22 + i, 8 - i, 'B'); img.put(23 + i, 8 - i, 'a')
    for y in range(9, 15):  # cut end rings
        img.put(3, y, 'n'); img.put(4, y, 'a')
    img.put(3, 11, 'B'); img.put(3, 12, 'B')
    return img.outline('0')

def sign():
    """A wooden sign on a post, the board pointing right: 16 x 32."""
    img = Canvas(16, 32)
    for y in range(14, 32):
        img.put(7, y, 'B'); img.put(8, y, 'b')
    board = ["...............",
             "0000000000000..",
             "0nnnnnnnnnnnn0.",
             "0naaaaaaaaaan00",
             "0nabbbbbbbban0.",
             "0naaaaaaaaan0..",
             "0naabbbbbaan0..",
             "0naaaaaaaaan0..",
             "0BBBBBBBBBBB0..",
             "0000000000000.."]
    img.blit(Canvas.from_rows(board), 0, 6)
    # the point
    for j in range(4):
        img.put(13 + j // 2, 8 + j, '0')
    img.put(13, 9, 'a'); img.put(13, 10, 'a'); img.put(14, 10, '0'); img.put(14, 9, '0')
    return img.outline('0', thicken=True)


# ------------------------------------------------- the tiki village's huts


def boards():
    """A hut's wall of sun-bleached driftwood boards, seen behind the play: it
    tiles every way, so a rectangle of it stands as a wall; lashed with rope."""
    img = Canvas(16, 16)
    for x in range(16):
        b = x // 4
        for y in range(16):
            k = 'a'
            if x % 4 == 3:
                k = 'b'  # the dark seam between boards
            elif x % 4 == 0:
                k = 'n' if noise(b, y, 71) > 0.55 else 'a'  # the lit edge, worn
            elif noise(x, y, 72 + b) > 0.88:
                k = 'B'  # knots and grain
            img.put(x, y, k)
    for x in range(16):  # a rope lashing across the boards
        img.put(x, 6, 'n' if x % 2 else 'a'), img.put(x, 7, 'B')
    return img


def thatch():
    """The eave of a palm-thatch roof (tiles side by side): dry fronds laid in
    two courses, their ragged ends hanging over the hut's wall."""
    img = Canvas(16, 16)
    for x in range(16):
        end1 = 8 + int(noise(x, 0, 81) * 3)
        end2 = 13 + int(noise(x, 1, 82) * 3)
        for y in range(0, min(16, end2)):
            k = 'n' if y < end1 else 'a'
            if y in (end1 - 1, 3) or (x + y) % 5 == 0:
                k = 'a' if y < end1 else 'B'
            if y == 0:
                k = 'Y'
            img.put(x, y, k)
    return img


def stilt():
    """A hut's stilt: a lashed driftwood pole that tiles upwards."""
    img = Canvas(16, 16)
    for y in range(16):
        img.put(6, y, 'n'), img.put(7, y, 'a'), img.put(8, y, 'a'), img.put(9, y, 'B')
    for y in (4, 5):  # a rope binding
        for x in range(6, 10):
            img.put(x, y, 'n' if (x + y) % 2 else 'B')
    img.put(5, 4, '0'), img.put(10, 4, '0'), img.put(5, 5, '0'), img.put(10, 5, '0')
    for y in range(16):
        if y not in (4, 5):
            img.put(5, y, '0'), img.put(10, y, '0')
    return img
