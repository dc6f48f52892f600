# Terrain painting: a solid-shape function over room pixels and a material's
# colour rules, giving edge shading that follows the shape.
import math
from drawing import Canvas

MAXD = 8

def runs(solid, x, y):
    """Distance (1-based) to the nearest air straight up, down, left, right; 99 if none within MAXD."""
    out = []
    for dx, dy in ((0, -1), (0, 1), (-1, 0), (1, 0)):
        d = 99
        for k in range(1, MAXD + 1):
            if not solid(x + dx * k, y + dy * k):
                d = k
                break
        out.append(d)
    return out  # up, down, left, right

def pocket(solid, x, y, r=4):
    """Nearest air within r (Euclidean): (distance, dx, dy) or None."""
    best = None
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if dx == 0 and dy == 0:
                continue
            if not solid(x + dx, y + dy):
                d = math.hypot(dx, dy)
                if best is None or d < best[0]:
                    best = (d, dx, dy)
    return best

def paint(solid, mat, x0, y0, w, h):
    """Paints the region (x0, y0, w, h) of the shape with material `mat`."""
    img = Canvas(w, h)
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if not solid(x, y):
                continue
            up, down, left, right = runs(solid, x, y)
            k = mat.colour(x, y, up, down, left, right, solid)
            img.put(x - x0, y - y0, k)
    return img

class Material:
    top_depth = 5
    side_depth = 3
    bottom_depth = 3
    def fill(self, x, y):
        return self.tex[y][x]  # a 16 x 16 texture that repeats
    def top(self, d, x, y):
        return None
    def left(self, d, x, y):
        return None
    def right(self, d, x, y):
        return None
    def bottom(self, d, x, y):
        return None
    def colour(self, x, y, up, down, left, right, solid):
        edges = ((up, self.top_depth, self.top), (left, self.side_depth, self.left),
                 (right, self.side_depth, self.right), (down, self.bottom_depth, self.bottom))
        for d, depth, rule in edges:
            if d <= depth:
                k = rule(d, x, y)
                if k: return k
        if all(d > depth for d, depth, _ in edges):
            p = pocket(solid, x, y, max(self.top_depth, self.side_depth))
            if p:
                # the nearest air within reach, when no edge is straight across
                d, dx, dy = p
                dd = int(round(d))
                if dy < 0 and -dy >= abs(dx): side = 0
                elif dy > 0 and dy >= abs(dx): side = 3
                elif dx < 0: side = 1
                else: side = 2
                _, depth, rule = edges[side]
                k = rule(dd, x, y) if dd <= depth else None
                if k: return k
        return self.fill(x % 16, y % 16)

# ---------------------------------------------------------------- shapes

def island(n=3, cut=1):
    """A square of n x n cells with its corners rounded."""
    size = 16 * n
    def solid(x, y):
        if x < 0 or y < 0 or x >= size or y >= size:
            return False
        cx = min(x, size - 1 - x)
        cy = min(y, size - 1 - y)
        return cx + cy >= cut
    return solid

def cross():
    """The centre cell with its four sides joined and its four corners open."""
    def solid(x, y):
        return (16 <= x < 32) or (16 <= y < 32)
    return solid

def slope_shape(top_of_column, rises_right):
    """The slope in cell (0, 0): flat ground below, the high ground on the rising side."""
    def solid(x, y):
        if y >= 16:
            return True
        if 0 <= x < 16:
            return y >= top_of_column(x) and y >= 0
        if rises_right:
            return x >= 16 and y >= 0
        return x < 0 and y >= 0
    return solid

def slope_1x1(right):
    return slope_shape((lambda x: 15 - x) if right else (lambda x: x), right)

def slope_2x1(right):
    return slope_shape((lambda x: max(0, 14 - 2 * x)) if right else (lambda x: max(0, 2 * (x - 8))), right)
