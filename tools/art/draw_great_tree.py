"""Paints the great tree of rm_forest_28: the trunk the climb goes up, its
limbs under the branches and the lifts' chains, and its crown of leaves,
drawn once behind the play (the room places it with a `backdrop ... once`
line). Writes assets/sprites/backgrounds/bg_forest_great_tree.sprite.

The picture stands at x 256 of the room (its left edge) and y 0; the room's
floor is at y 480, so the roots end there.
"""
import math

from drawing import Canvas, mix, noise, write_sprite

X0 = 256          # where the picture's left edge stands in the room
W, H = 512, 480   # up to the room's right edge and down to its floor


def centre(y):
    """The trunk's middle at a height: straight up from the roots, then
    leaning right toward the crown."""
    if y >= 230:
        return 392
    t = (230 - y) / 230
    return 392 + 150 * t ** 1.6


def half_width(y):
    if y > 410:
        return 46 + (y - 410) * 0.55   # the roots flare into the floor
    if y >= 230:
        return 46
    return 46 - 16 * (230 - y) / 230


def bark(img, x, y, u, seed):
    """A pixel of bark at u (-1 the lit left edge, +1 the shaded right):
    long grooves broken here and there, moss on the lit side."""
    if abs(u) > 0.96:
        return "0"
    k = "b"
    if u < -0.55:
        k = "B" if mix(x, y, min(1, (-0.55 - u) * 3)) else "b"
    if u > 0.45:
        k = "1" if mix(x, y, min(1, (u - 0.45) * 2.2)) else "b"
    groove = math.sin(u * 19 + noise(0, y // 9, seed) * 2.5)
    if groove > 0.82 and noise(int(u * 40), y // 7, seed + 1) > 0.25:
        k = "1" if u > -0.6 else "b"
    elif groove > 0.55 and u < 0 and k == "b":
        k = "B" if mix(x, y, 0.5) else k
    if u < -0.3 and noise(x // 4, y // 3, seed + 2) > 0.83:
        k = "g" if noise(x, y, seed + 3) > 0.3 else "l"
    return k


def trunk(img):
    for y in range(40, H):
        c, hw = centre(y), half_width(y)
        for x in range(int(c - hw) - 1, int(c + hw) + 2):
            u = (x + 0.5 - c) / hw
            if abs(u) <= 1:
                img.put(x - X0, y, bark(img, x, y, u, 5))
    # knots: dark rings on the bark
    for kx, ky, r in ((378, 300, 6), (410, 420, 5), (452, 170, 5)):
        for y in range(ky - r, ky + r + 1):
            for x in range(kx - r, kx + r + 1):
                d = math.hypot((x - kx) / r, (y - ky) / (r * 1.4))
                if d <= 1:
                    img.put(x - X0, y, "0" if d > 0.75 else ("1" if d > 0.4 else "b"))


def limb(img, x0, y0, x1, y1, w0, w1, seed):
    """A limb from the trunk out to (x1, y1), tapering, lit on top."""
    n = int(math.hypot(x1 - x0, y1 - y0))
    dx, dy = (x1 - x0) / n, (y1 - y0) / n
    # half-pixel steps along and across, so the slanting limb has no holes
    for i in range(2 * n + 1):
        t = i / (2 * n)
        cx, cy = x0 + dx * i / 2, y0 + dy * i / 2 - 10 * math.sin(math.pi * t)  # a gentle arch
        hw = w0 + (w1 - w0) * t
        for h in range(-2 * int(hw) - 2, 2 * int(hw) + 3):
            o = h / 2
            v = o / hw
            if abs(v) > 1:
                continue
            x, y = int(round(cx - dy * o)), int(round(cy + dx * o))
            if abs(v) > 0.8:
                k = "0"
            elif v < -0.35:
                k = "B" if mix(x, y, 0.6) else "b"
            elif v > 0.4:
                k = "1" if mix(x, y, 0.7) else "b"
            else:
                k = "b"
                if noise(i // 12, int(o), seed) > 0.8:
                    k = "1"
            img.put(x - X0, y, k)


def leaves(img, cx, cy, rx, ry, seed):
    """A clump of leaves, lit from the top left, ragged at its edge."""
    for y in range(int(cy - ry) - 2, int(cy + ry) + 3):
        for x in range(int(cx - rx) - 2, int(cx + rx) + 3):
            dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            r = dx * dx + dy * dy
            edge = 0.16 * math.sin(x * 0.9 + seed) * math.cos(y * 1.1 + seed)
            if r > 1 + edge:
                continue
            lit = -(dx * 0.6 + dy * 0.8)
            k = "g"
            if r > 0.9 + edge:
                k = "F"
            elif lit < -0.35:
                k = "F" if mix(x, y, 0.6) else "g"
            elif lit > 0.5:
                k = "l" if mix(x, y, 0.7) else "g"
            # small lit crescents of leaves
            if k == "g" and noise(x // 3, y // 2, seed) > 0.8 and (x + y) % 2 == 0:
                k = "l"
            if k == "l" and lit > 0.8 and noise(x, y, seed + 1) > 0.85:
                k = "L"
            img.put(x - X0, y, k)


def main():
    img = Canvas(W, H)
    # the crown behind everything, then the limbs and the trunk over it
    for i, (cx, cy, rx, ry) in enumerate(((420, 44, 70, 30), (500, 18, 96, 36), (640, 20, 110, 36),
                                          (720, 52, 60, 28), (560, 64, 70, 26), (380, 90, 40, 20))):
        leaves(img, cx, cy, rx, ry, 20 + i)
    limb(img, 350, 400, 150, 392, 12, 5, 31)   # under the first branch
    limb(img, 356, 222, 280, 212, 9, 5, 32)    # the first lift hangs from it
    limb(img, 436, 234, 600, 222, 11, 5, 33)   # under the third branch
    limb(img, 466, 150, 600, 140, 10, 5, 34)   # under the electro's ledge
    limb(img, 510, 60, 660, 44, 11, 6, 35)     # the long lift hangs from it
    trunk(img)
    # tufts of leaves at the limbs' ends
    for i, (cx, cy, rx, ry) in enumerate(((150, 386, 18, 10), (604, 216, 16, 9), (604, 134, 16, 9))):
        leaves(img, cx, cy, rx, ry, 40 + i)
    write_sprite("backgrounds", "bg_forest_great_tree",
                 ["The great tree of rm_forest_28: its trunk, its limbs under the branches",
                  "and the lifts' chains, and its crown. Drawn once behind the play, its",
                  "left edge at x 256 of the room. Drawn by tools/art/draw_great_tree.py."],
                 [img])


if __name__ == "__main__":
    main()
