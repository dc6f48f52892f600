# The beach's and the beach cave's background layers.
import math

from drawing import Canvas, mix, rnd


LINES = (0, 9, 17, 24, 30, 35, 39, 43, 46, 49, 51, 53, 55, 56)

def banded(y, y0, a, b):
    """Bands of b growing closer from y0 down until b alone."""
    d = y - y0
    if d < 0: return a
    if d > LINES[-1]: return b
    return b if d in LINES else a

def sky():
    img = Canvas(16, 208)
    for y in range(208):
        for x in range(16):
            img.put(x, y, banded(y, 84, 'c', 'C'))
    return img

def cloud(img, cx, cy, w, seed):
    """A cumulus: lumps along its top, a flat shaded base."""
    lumps = []
    n = max(3, w // 10)
    for i in range(n):
        t = (i + 0.5) / n
        lx = cx - w / 2 + t * w
        r = (w / 6.0) * (0.7 + 0.6 * math.sin(t * math.pi)) * (0.8 + 0.4 * rnd(seed, i))
        lumps.append((lx, cy - r * 0.5, r))
    base = cy + w / 10.0
    for y in range(img.h):
        for x in range(img.w):
            inside = False
            for lx, ly, r in lumps:
                dx = x + 0.5 - lx
                dx = (dx + img.w / 2) % img.w - img.w / 2  # wraps round the picture
                if math.hypot(dx, (y + 0.5 - ly) * 1.15) < r and y < base:
                    inside = True
                    break
            if inside:
                img.put(x, y, 'w')
    # shade: the lower part and the underside
    for y in range(img.h):
        for x in range(img.w):
            if img.get(x, y) != 'w':
                continue
            below = img.get(x, y + 1) is None
            if y >= base - 3 or below:
                img.put(x, y, '5')
            elif y >= base - 5 and (x + y) % 2 == 0:
                img.put(x, y, '5')
    for y in range(img.h):
        for x in range(img.w):
            if img.get(x, y) == '5' and img.get(x, y + 1) is None:
                img.put(x, y + 1, 'C')

def clouds():
    img = Canvas(384, 80)
    for cx, cy, w, seed in ((60, 30, 70, 1), (190, 52, 44, 2), (300, 22, 90, 3), (365, 60, 30, 4)):
        cloud(img, cx, cy, w, seed)
    return img

def island(img, cx, base, w, h, palms, seed):
    for x in range(int(cx - w), int(cx + w) + 1):
        t = (x - cx) / float(w)
        if abs(t) > 1: continue
        top = base - h * (1 - t * t) ** 0.8
        for y in range(int(round(top)), base + 1):
            k = 'g' if y < top + 2 and t < 0.2 else 'F'
            if y >= base - 1: k = 'T'
            img.put(x % img.w, y, k)
    for px in palms:
        x0 = cx + px
        top = base - h * (1 - (px / float(w)) ** 2) ** 0.8
        th = 10 + int(rnd(seed, px) * 5)
        for i in range(th):
            img.put(int(x0 + i * 0.15) % img.w, int(top) - i, 'F')
        fx, fy = int(x0 + th * 0.15), int(top) - th
        for dx, dy in ((-3, 1), (-2, 0), (-1, 0), (1, 0), (2, 0), (3, 1), (-4, 2), (4, 2), (0, -1)):
            img.put((fx + dx) % img.w, fy + dy, 'F')

def sea():
    img = Canvas(384, 96)
    hz = 24
    for y in range(hz, 96):
        for x in range(384):
            d = y - hz
            if d == 0: k = 'C'
            elif d < 10: k = 'u'
            else: k = banded(d, 10, 'u', 'T')
            img.put(x, y, k)
    # light on the water: short dashes, longer near the shore
    for i in range(90):
        x = int(rnd(7, i, 1) * 384)
        d = int(rnd(7, i, 2) ** 0.7 * 70) + 2
        y = hz + d
        n = 1 + d // 14
        k = 'c' if d < 30 else ('C' if rnd(7, i, 3) < 0.5 else 'c')
        for j in range(n):
            img.put((x + j) % 384, y, k)
    island(img, 96, hz, 46, 12, (-14, 10), 1)
    island(img, 270, hz, 22, 6, (4,), 2)
    island(img, 340, hz, 12, 3, (), 3)
    return img

def dunes():
    img = Canvas(384, 128)
    def ridge(x, a, b, c):
        return a + 9 * math.sin((x + b) * 2 * math.pi / 384 * 2) + 5 * math.sin((x + c) * 2 * math.pi / 384 * 5)
    far = [ridge(x, 22, 30, 0) for x in range(384)]
    near = [ridge(x, 40, 150, 77) for x in range(384)]
    for x in range(384):
        for y in range(128):
            if y >= near[x]:
                d = y - near[x]
                # the near dunes: ochre in the shade of the play, lit crests
                if d < 1: k = 'n'
                elif d < 3: k = 'n' if mix(x, y, (y - int(near[x]) - 1) / 2) else 'a'
                else: k = 'a'
                if d > 24: k = 'B' if mix(x, y, (y - int(near[x]) - 24) / 32) else 'a'
                if d > 56: k = 'B'
                img.put(x, y, k)
            elif y >= far[x]:
                d = y - far[x]
                # the far dunes: pale in the haze
                k = 'Y' if d < 2 else ('n' if mix(x + 1, y, (y - int(far[x]) - 2) / 8) else 'Y')
                img.put(x, y, k)
    # beach grass tufts along the near ridge and bushes
    for i in range(40):
        x = int(rnd(11, i) * 384)
        top = int(near[x])
        for b in range(-2, 3):
            h = 3 + int(rnd(11, i, b) * 4)
            for j in range(h):
                img.put((x + b + (j // 3) * (1 if b > 0 else -1)) % 384, top + 1 - j, 'F' if j < h - 1 else 'g')
    # palms a little behind the play: the decoration's palm, muted and without its outline
    from .deco import palm
    muted = {'L': 'l', 'l': 'g', 'g': 'g', 'F': 'F', 'n': 'a', 'a': 'B', 'B': 'b', 'b': 'b'}
    for bx, lean in ((40, 1), (236, -1)):
        tree = palm(lean)
        top = int(near[bx + 23]) + 2
        for y in range(tree.h):
            for x in range(tree.w):
                k = muted.get(tree.get(x, y))
                if k:
                    img.put((bx + x) % 384, top - tree.h + y, k)
    return img

def cave_far():
    img = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            img.put(x, y, '1')
    # large dim slabs, lit faintly from above
    pts = [(rnd(21, i, 1) * 64, rnd(21, i, 2) * 64) for i in range(9)]
    for y in range(64):
        for x in range(64):
            ds = []
            for px, py in pts:
                dx = abs(x + 0.5 - px); dx = min(dx, 64 - dx)
                dy = abs(y + 0.5 - py); dy = min(dy, 64 - dy)
                ds.append((math.hypot(dx * 0.7, dy), px, py))
            ds.sort()
            edge = ds[1][0] - ds[0][0]
            oy = ((y + 0.5 - ds[0][2] + 32) % 64) - 32
            if edge < 0.8: k = '0'
            elif oy < -5 and edge < 3: k = '2' if (x + y) % 2 == 0 else '1'
            elif (x * 7 + y * 3) % 23 == 0: k = 'N'
            else: k = '1'
            img.put(x, y, k)
    return img

def cave_near():
    img = Canvas(384, 216)
    def shape(x, base, amp, seed, period):
        return base + amp * (0.5 + 0.5 * math.sin((x + seed) * 2 * math.pi / period)) * (0.6 + 0.4 * math.sin((x + seed * 3) * 2 * math.pi / (period / 3.0)))
    for x in range(384):
        top = shape(x, 6, 36, 17, 384 / 3.0)
        bot = 216 - shape(x, 18, 40, 91, 384 / 2.0)
        for y in range(216):
            if y < top or y > bot:
                edge = min(abs(y - top), abs(y - bot))
                k = '2' if edge < 2 else ('1' if edge < 5 else '0')
                if edge < 1.2 and y < top: k = '3'
                img.put(x, y, k)
    # stalactites
    for i in range(9):
        x0 = int(rnd(31, i) * 384)
        top = int(shape(x0, 6, 36, 17, 384 / 3.0))
        ln = 10 + int(rnd(31, i, 2) * 26)
        for j in range(ln):
            w = max(0, int((1 - j / float(ln)) * 4))
            for dx in range(-w, w + 1):
                img.put((x0 + dx) % 384, top + j, '2' if dx == -w else ('1' if dx < w else '0'))
        img.put(x0 % 384, top + ln, 'T')  # a drop
    # glints of wet rock and distant crystals
    for i in range(24):
        x = int(rnd(41, i) * 384); y = int(rnd(41, i, 1) * 216)
        if img.get(x, y) in ('1', '2'):
            img.put(x, y, 'T' if i % 3 else 'c')
    return img

def layers():
    return [
        ('bg_beach_sky', ["The beach's sky: blue overhead, pale at the horizon. Tiled across; the",
                          "rooms' colour (sky) goes on above it."], sky()),
        ('bg_beach_clouds', ["Clouds on their own layer, so they drift (hspeed); they meet across the",
                             "picture's edges."], clouds()),
        ('bg_beach_sea', ["The distant sea and its islands on the horizon (row 24); light on the water",
                          "closer in. Tiled across."], sea()),
        ('bg_beach_dunes', ["Dunes, beach grass and palms just behind the play; sand on down for the",
                            "pits. Tiled across."], dunes()),
        ('bg_beach_cave_far', ["The cave's far wall: dim wet slabs, tiled across and down."], cave_far()),
        ('bg_beach_cave_near', ["Rock nearer the play: a ragged ceiling with stalactites, a ragged floor.",
                                "Tiled across."], cave_near()),
    ]
