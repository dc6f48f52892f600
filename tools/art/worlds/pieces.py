# Planks, ladders, spikes, water, deep water, quicksand, belts: painters that
# take their colours from a style dict so the beach and the cave can differ.
import math
from drawing import Canvas, rnd

def planks(style, kind):
    """kind: 'left', 'mid', 'right', 'single'. The surface is the cell's top."""
    out_, hi, mid, dark = style['plank']  # outline, highlight, body, shade
    rope = style.get('rope', ('n', 'a'))
    img = Canvas(16, 16)
    left_end = kind in ('left', 'single')
    right_end = kind in ('right', 'single')
    for x in range(16):
        for y in range(0, 6):
            if y == 0: k = out_
            elif y == 1: k = hi
            elif y in (2, 3): k = mid
            elif y == 4: k = dark
            else: k = out_
            img.put(x, y, k)
        # board joints
    for jx in (7,):
        for y in range(1, 5):
            img.put(jx, y, dark if y < 4 else out_)
        img.put(jx, 1, mid)
    for x in (3, 12):  # nails
        img.put(x, 2, hi)
    for x in range(16):  # grain
        if rnd(7, x, 3) < 0.3: img.put(x, 3, dark)
    if left_end:
        img.clear(0, 0); img.clear(0, 5)
        for y in range(1, 5): img.put(0, y, out_)
        img.put(1, 0, out_); img.put(1, 5, out_); img.put(1, 1, mid)
    if right_end:
        img.clear(15, 0); img.clear(15, 5)
        for y in range(1, 5): img.put(15, y, out_)
        img.put(14, 0, out_); img.put(14, 5, out_); img.put(14, 4, out_)
    # rope lashings hanging under the boards
    r0, r1 = rope
    for rx in ((2,) if left_end else ()) + ((13,) if right_end else ()) + ((7,) if kind == 'mid' else ()):
        for y in range(5, 9):
            img.put(rx, y, r0 if y % 2 else r1)
        img.put(rx, 9, r1)
    return img

def ladder(style, kind):
    """Bamboo (or wood) rails with rungs; kind: 'top', 'mid', 'bottom'."""
    o, hi, body, shade, node = style['ladder']
    img = Canvas(16, 16)
    def rail(x0, y0, y1):
        for y in range(y0, y1):
            img.put(x0, y, o); img.put(x0 + 1, y, hi); img.put(x0 + 2, y, body); img.put(x0 + 3, y, shade); img.put(x0 + 4, y, o)
    y0 = 1 if kind == 'top' else 0
    y1 = 15 if kind == 'bottom' else 16
    for x0 in (1, 10):
        rail(x0, y0, y1)
        if kind == 'top':
            for x in range(x0, x0 + 5): img.clear(x, 0)
            for x in range(x0 + 1, x0 + 4): img.put(x, 0, o)
            img.put(x0 + 1, 1, hi); img.put(x0 + 2, 1, hi)
        if kind == 'bottom':
            for x in range(x0, x0 + 5): img.put(x, 15, o)
        # nodes
        for ny in (6,) if kind != 'top' else (8,):
            for x in range(x0 + 1, x0 + 4): img.put(x, ny, node)
            img.put(x0 + 1, ny - 1, hi)
    # rungs
    for ry in ((4, 12) if kind != 'top' else (5, 12)):
        for x in range(6, 10):
            img.put(x, ry - 1, o); img.put(x, ry, hi if x < 8 else body); img.put(x, ry + 1, shade); img.put(x, ry + 2, o)
        # lashings
        img.put(5, ry, node); img.put(10, ry, node); img.put(5, ry + 1, node); img.put(10, ry + 1, node)
    return img

def spikes_up(style):
    o, lit, mid, shade, tip, base_hi, base, base_lo = style['spikes']
    img = Canvas(16, 16)
    # base plate
    for x in range(16):
        img.put(x, 12, o)
        img.put(x, 13, base_hi)
        img.put(x, 14, base)
        img.put(x, 15, base_lo)
    for x in (2, 8, 13):
        img.put(x, 14, base_hi)
    # three tall narrow spikes
    for cx in (2, 7, 12):  # left column of each spike's 4-px body
        # spike: apex at y=1, base at y=12, width grows 1 px every 3 rows
        for y in range(1, 12):
            half = (y - 1) // 3  # 0..3
            xl = cx + 1 - half
            xr = cx + 2 + half
            for x in range(xl, xr + 1):
                if x == xl or x == xr:
                    k = o
                elif x <= cx + 1:
                    k = lit
                else:
                    k = shade
                img.put(x, y, k)
        img.put(cx + 1, 1, o); img.put(cx + 2, 1, o)
        img.put(cx + 1, 2, tip); img.put(cx + 2, 2, o)
        img.put(cx + 1, 3, tip)
        for y in range(4, 11):
            img.put(cx + 1, y, lit if y % 4 else tip)
        for y in range(6, 12):
            img.put(cx + 2, y, mid)
    return img


def water_body(style, f):
    """Calm water: a few bands of light that drift and flicker."""
    base, light, spark = style['water']
    img = Canvas(16, 16, base)
    dashes = [(2, 3, 4), (9, 6, 3), (5, 10, 3), (12, 13, 2), (0, 14, 2)]
    for i, (x0, y, n) in enumerate(dashes):
        # each dash slides one pixel a frame and back: 0, 1, 2, 1
        dx = (0, 1, 2, 1)[(f + i) % 4]
        for k in range(n):
            img.put((x0 + dx + k) % 16, y, light)
    if f in (1, 2):
        img.put((7 + f * 3) % 16, (8 + f) % 16, spark)
    return img

def surface(img, f, crest, foam, under):
    """A water surface one wave a tile, 1 to 3 px down, moving 4 px a frame:
    clear above it, its crest (foam in the troughs), `under` just below.
    Returns the surface's row in each column."""
    rows = []
    for x in range(16):
        wave = math.sin((x + f * 4) * 2 * math.pi / 16)
        h = 2 + int(round(wave * 1.0))
        for y in range(0, h):
            img.clear(x, y)
        img.put(x, h, foam if wave < -0.6 else crest)
        img.put(x, h + 1, under)
        rows.append(h)
    return rows

def water_top(style, f):
    base, light, spark = style['water']
    crest, foam = style['surface']
    img = water_body(style, f)
    for x, h in enumerate(surface(img, f, crest, foam, light)):
        if (x + f * 2) % 7 == 0:
            img.put(x, h + 2, light)
    return img

def deep_body(style, f):
    """Dark, deep water: slow dim waves and a bubble rising."""
    base, swirl, glint = style['deep']
    img = Canvas(16, 16, base)
    waves = [(1, 3, 5), (9, 7, 4), (4, 11, 4), (12, 14, 3)]
    for i, (x0, y, n) in enumerate(waves):
        dx = (0, 1, 2, 1)[(f + i) % 4]
        for k in range(n):
            img.put((x0 + dx + k) % 16, y + (1 if k in (0, n - 1) else 0), swirl)
    img.put(7, (13 - f * 3) % 16, glint)
    return img

def deep_top(style, f):
    base, swirl, glint = style['deep']
    crest, foam = style['deep_surface']
    img = deep_body(style, f)
    surface(img, f, crest, foam, swirl)
    return img

def deep_under(style, f):
    """Deep water under ordinary water: the water's colour sinks into the dark."""
    wbase, wlight, _ = style['water']
    base, swirl, glint = style['deep']
    img = deep_body(style, f)
    for x in range(16):
        h = 3 + int(round(math.sin((x - f * 4) * 2 * math.pi / 16 + 1.0) * 1.2))
        for y in range(0, h):
            img.put(x, y, wbase)
        img.put(x, h, swirl)
        if x % 2 == 0: img.put(x, h + 1, swirl)
    return img

def quicksand(style, f, top):
    """Soft dark sand flowing down into itself: chevrons sinking, grains dragged under."""
    base, line, hi, grain = style['quicksand']
    img = Canvas(16, 16, base)
    for y in range(16):
        for x in range(16):
            # a downward chevron centred in the tile, every 8 rows, sinking 2 px a frame
            v = (y - abs(x + 0.5 - 8) * 0.5 - f * 2) % 8
            if v < 1.0:
                img.put(x, y, line)
            elif v < 2.0 and (x + y) % 3 == 0:
                img.put(x, y, hi)
    for i in range(5):
        gx = int(rnd(3, i, 1) * 16)
        gy = (int(rnd(3, i, 2) * 16) + f * 2) % 16
        img.put(gx, gy, grain if i % 2 else hi)
    if top:
        for x in range(16):
            dip = int(round(2 - abs(x + 0.5 - 8) / 4.0))  # 0 at the edges, 2 in the middle
            for y in range(0, dip):
                img.clear(x, y)
            img.put(x, dip, hi)
            img.put(x, dip + 1, 'Y' if (x + f) % 5 == 0 else hi)
            img.put(x, dip + 2, base)
    return img

def belt(style, f, part, right):
    """A belt segment: a dark tread whose marks point and move the way it runs,
    over a riveted casing; the ends turn round rollers."""
    o, tread, mark, case_hi, case, case_lo, rivet = style['belt']
    img = Canvas(16, 16)
    for x in range(16):
        img.put(x, 0, o)
        for y in (1, 2, 3, 4):
            img.put(x, y, tread)
        img.put(x, 5, o)
        img.put(x, 6, case_hi)
        for y in range(7, 13):
            img.put(x, y, case)
        img.put(x, 13, case_lo)
        img.put(x, 14, case_lo)
        img.put(x, 15, o)
    for x in (3, 11):
        img.put(x, 9, rivet); img.put(x + 1, 10, case_lo)
    # bold chevrons every 8 px, moving 2 px a frame the way the belt runs
    shift = f * 2 if right else -f * 2
    shape = {0: (1, 4), 1: (1, 2, 3, 4), 2: (2, 3)}  # '>' from its tail to its point
    for x in range(16):
        u = (x - shift) % 8
        v = u if right else 2 - u
        for y in shape.get(v, ()) if 0 <= v <= 2 else ():
            img.put(x, y, mark)
    if part in ('l', 'r'):
        # round the end: cut the corners of the casing, then a roller hub
        cx = 8.0 if part == 'l' else 8.0
        for y in range(16):
            for x in range(16):
                outer = (x < 8) if part == 'l' else (x >= 8)
                if not outer:
                    continue
                d = math.hypot(x + 0.5 - cx, y + 0.5 - 8)
                if d > 8.0:
                    img.clear(x, y)
                elif d > 7.0:
                    img.put(x, y, o)
                elif d > 6.0 and y > 5:
                    img.put(x, y, tread)
        for y in range(16):
            for x in range(16):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - 9)
                if d < 3.6:
                    img.put(x, y, o if d > 2.6 else case_hi)
        ang = (f * math.pi / 4) * (1 if right else -1)
        for t in (-1.8, -1.0, 0.0, 1.0, 1.8):
            img.put(int(round(cx - 0.5 + math.cos(ang) * t)), int(round(8.5 + math.sin(ang) * t)), case_lo)
        img.put(int(cx) - 0, 9, rivet)
    return img
