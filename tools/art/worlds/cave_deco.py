# The cave's decorations: stalagmites and stalactites, crystals, a torch,
# glowing mushrooms, bones, shells.
import math
from drawing import Canvas, rnd

def cone(img, cx, base, h, w, keys, up=True, seed=0):
    """A rock cone (stalagmite up, stalactite down), lit on its left."""
    lit, body, shade, o = keys
    for i in range(h):
        t = i / float(h)
        half = w * (1 - t) ** 0.9
        y = base - i if up else base + i
        for x in range(int(math.floor(cx - half)), int(math.ceil(cx + half)) + 1):
            u = (x + 0.5 - cx) / max(half, 0.5)
            if abs(u) > 1: continue
            k = lit if u < -0.35 else (shade if u > 0.4 else body)
            if (i + int(rnd(seed, x)) * 3) % 5 == 0 and abs(u) < 0.6: k = shade
            img.put(x, y, k)
    return img

def stalagmites():
    img = Canvas(48, 64)
    keys = ('3', '2', '1', '0')
    cone(img, 24, 63, 50, 9, keys, True, 1)
    cone(img, 12, 63, 28, 6, keys, True, 2)
    cone(img, 37, 63, 34, 6, keys, True, 3)
    cone(img, 31, 63, 14, 4, keys, True, 4)
    # wet drips down their sides
    for (x, y) in ((22, 20), (23, 21), (11, 44), (36, 38), (25, 33)):
        img.put(x, y, 'T')
    return img.outline('0')

def crystals():
    """A cluster of glowing crystals, 48 x 64."""
    img = Canvas(48, 64)
    def shard(x0, base, h, w, lean, cols):
        hi, mid, lo = cols
        for i in range(h):
            t = i / float(h)
            half = w * (1 - t ** 2.2)
            cx = x0 + lean * i
            for x in range(int(math.floor(cx - half)), int(math.ceil(cx + half)) + 1):
                u = (x + 0.5 - cx) / max(half, 0.6)
                if abs(u) > 1: continue
                k = hi if u < -0.3 else (lo if u > 0.45 else mid)
                img.put(x, base - i, k)
        img.put(int(round(x0 + lean * (h - 1))), base - h + 1, 'w')
    shard(22, 63, 46, 5, 0.08, ('C', 'c', 'u'))
    shard(12, 63, 30, 4, -0.25, ('i', 'V', 'v'))
    shard(33, 63, 34, 4, 0.3, ('C', 'c', 'u'))
    shard(40, 63, 18, 3, 0.35, ('i', 'V', 'v'))
    shard(6, 63, 14, 3, -0.35, ('C', 'c', 'u'))
    img = img.outline('0')
    for x in range(4, 46):  # the rock they grow from
        for y in range(60, 64):
            if abs(x - 24) < 20 - (63 - y) * 2:
                img.put(x, y, '1' if y > 61 else '2')
    return img

def small_crystal(cols=('C', 'c', 'u')):
    img = Canvas(16, 16)
    hi, mid, lo = cols
    for (x0, h, lean) in ((7, 10, 0.1), (4, 6, -0.35), (10, 7, 0.4)):
        for i in range(h):
            cx = x0 + lean * i
            half = 2 * (1 - (i / float(h)) ** 2)
            for x in range(int(math.floor(cx - half)), int(math.ceil(cx + half)) + 1):
                u = (x + 0.5 - cx) / max(half, 0.6)
                if abs(u) > 1: continue
                img.put(x, 15 - i, hi if u < -0.2 else (lo if u > 0.4 else mid))
    return img.outline('0')

def torch(f):
    """A torch in a wall bracket; its flame flickers (4 frames)."""
    img = Canvas(16, 16)
    for y in range(8, 16):
        img.put(7, y, 'B'); img.put(8, y, 'b')
    for x in range(5, 11):
        img.put(x, 8, '2'); img.put(x, 9, '1')
    flame = [(0, 0, 0), (1, 0, 0), (0, 1, 0), (-1, 0, 1)][f]
    sway, grow, lean = flame
    for y in range(1, 8):
        t = (8 - y) / 7.0
        half = 3.2 * math.sin(t * math.pi * 0.9) ** 0.8
        cx = 8 + sway * (1 - t) + lean * (1 - t) * 0.5
        for x in range(16):
            d = abs(x + 0.5 - cx)
            if d < half:
                k = 'r' if d > half - 1 else ('o' if d > half - 2 or y < 3 else 'y')
                if y > 5 and d < half - 1.5: k = 'Y'
                img.put(x, y - grow, k)
    img = img.outline('0')
    return img

def glow_mushrooms(f):
    img = Canvas(16, 16)
    pulse = ('L', 'l', 'L', 'Y')[f]
    for (cx, h, r) in ((5, 5, 2.6), (10, 7, 3.2), (13, 3, 1.8)):
        for y in range(15 - h, 16):
            img.put(cx, y, 'S')
        for y in range(16):
            for x in range(16):
                dx = x + 0.5 - cx - 0.5
                dy = y + 0.5 - (15 - h)
                if dy <= 0.5 and math.hypot(dx, dy * 1.5) < r:
                    img.put(x, y, pulse if dy < -r * 0.3 else 'l')
    img = img.outline('0')
    return img

def stalactite(drip_frame=None):
    img = Canvas(16, 16)
    keys = ('3', '2', '1', '0')
    cone(img, 7.5, 0, 13, 5, keys, up=False, seed=5)
    cone(img, 12, 0, 6, 2.5, keys, up=False, seed=6)
    img.put(7, 14, 'T')
    return img.outline('0')

def roots():
    img = Canvas(16, 16)
    for (x0, n, drift) in ((3, 12, 0.2), (8, 15, -0.15), (12, 9, 0.25)):
        for i in range(n):
            x = int(round(x0 + math.sin(i * 0.6 + x0) * 1.0 + drift * i))
            img.put(x, i, 'B' if i % 3 else 'b')
    return img.outline('0')

def bones():
    img = Canvas(32, 16)
    # a fish skeleton lying on the floor
    for x in range(6, 24):
        img.put(x, 12, '5')
    for x in range(8, 22, 3):
        for d in (1, 2):
            img.put(x, 12 - d, '4'); img.put(x, 12 + d, '4')
    for (x, y) in ((24, 11), (25, 11), (26, 12), (25, 13), (24, 13), (27, 12), (26, 11), (26, 13)):
        img.put(x, y, '5')
    img.put(25, 12, '0')
    for (x, y) in ((3, 10), (4, 11), (5, 12), (4, 13), (3, 14)):
        img.put(x, y, '4')
    return img.outline('0')

def rocks_pair():
    img = Canvas(32, 16)
    for (cx, cy, rx, ry) in ((10, 12, 7, 4.5), (22, 13, 5, 3.5)):
        for y in range(16):
            for x in range(32):
                dx = (x + 0.5 - cx) / rx; dy = (y + 0.5 - cy) / ry
                if dx * dx + dy * dy < 1 and y < 16:
                    k = '3' if dx + dy < -0.6 else ('1' if dx + dy > 0.5 else '2')
                    img.put(x, y, k)
    return img.outline('0')

def cave_fern(f):
    img = Canvas(16, 16)
    sway = (0, 1, 0, -1)[f]
    for (bx, h, side) in ((8, 11, 0), (5, 8, -1), (11, 9, 1)):
        for i in range(h):
            t = i / float(h)
            x = bx + side * t * 3 + sway * t * t * 1.5
            img.put(int(round(x)), 15 - i, 'g' if i < h - 2 else 'l')
            if i > 2 and i % 2 == 0:
                img.put(int(round(x + (1 if side >= 0 else -1))), 15 - i + 1, 'F')
    return img.outline('0')
