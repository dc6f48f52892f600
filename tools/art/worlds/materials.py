# The materials: sand (with its keys, the beach's or the cave's), wet rock
# under moss or a film of water, and the slime of the sliding slopes.
import math

from .rock import strata_texture
from drawing import rnd
from .terrain import Material

def periodic_points(seed, n, size=16):
    pts = []
    for i in range(n):
        pts.append((rnd(seed, i, 1) * size, rnd(seed, i, 2) * size))
    return pts

def torus_d(ax, ay, bx, by, size=16):
    dx = abs(ax - bx); dy = abs(ay - by)
    dx = min(dx, size - dx); dy = min(dy, size - dy)
    return math.hypot(dx, dy), dx, dy

class Sand(Material):
    """Sunlit beach sand: a bright top, soft ochre edges, speckled body."""
    top_depth = 5
    side_depth = 3
    bottom_depth = 4
    KEYS = {'Y': 'Y', 'n': 'n', 'a': 'a', 'B': 'B'}
    def __init__(self, seed=11, keys=None):
        self.seed = seed
        self.k = dict(self.KEYS, **(keys or {}))
        # a 16 x 16 periodic pattern: grains, short streaks of damper sand, pebbles
        self.tex = [[self.k['n']] * 16 for _ in range(16)]
        for i in range(12):
            x = int(rnd(seed, i, 3) * 16); y = int(rnd(seed, i, 4) * 16)
            self.tex[y][x] = self.k['a']
        for i in range(4):
            x = int(rnd(seed, i, 13) * 16); y = int(rnd(seed, i, 14) * 16)
            for k in range(2 + i % 2):
                self.tex[y][(x + k) % 16] = self.k['a']
            self.tex[(y - 1) % 16][(x + 1) % 16] = self.k['Y']
        for i in range(5):
            x = int(rnd(seed, i, 5) * 16); y = int(rnd(seed, i, 6) * 16)
            self.tex[y][x] = self.k['Y']
        # two small pebbles
        for i in range(2):
            x = int(rnd(seed, i, 7) * 16); y = int(rnd(seed, i, 8) * 16)
            self.tex[y][x] = self.k['a']; self.tex[y][(x + 1) % 16] = self.k['a']
            self.tex[(y + 1) % 16][x] = self.k['B']; self.tex[(y + 1) % 16][(x + 1) % 16] = self.k['a']
            self.tex[(y - 1) % 16][x] = self.k['Y']
    def top(self, d, x, y):
        if d == 1: return self.k['Y']
        if d == 2: return self.k['Y'] if rnd(self.seed, x, 21) < 0.55 else self.k['n']
        if d == 3: return self.k['n']
        if d == 4: return self.k['n'] if rnd(self.seed, x, 22) < 0.8 else self.k['Y']
        if d == 5: return self.k['a'] if rnd(self.seed, x, 23) < 0.25 else self.k['n']
        return None
    def left(self, d, x, y):
        if d == 1: return self.k['a']
        if d == 2: return self.k['Y'] if (y % 3 == 0) else self.k['n']
        return None
    def right(self, d, x, y):
        if d == 1: return self.k['B']
        if d == 2: return self.k['a']
        if d == 3: return self.k['a'] if (y % 2 == 0) else None
        return None
    def bottom(self, d, x, y):
        if d == 1: return self.k['B']
        if d == 2: return self.k['a']
        if d == 3: return self.k['a'] if (x % 2 == 0) else None
        if d == 4: return self.k['a'] if (x % 4 == 1) else None
        return None

class WetRock(Material):
    """Dark wet rock in rounded facets, moss on its top."""
    top_depth = 6
    side_depth = 2
    bottom_depth = 3
    def __init__(self, seed=5, moss=True, base='2', light='3', dark='1', line='1', edge='0', glint='C', rim='4',
                 moss_keys=('L', 'l', 'g', 'F')):
        self.seed = seed
        self.moss = moss
        self.base, self.light, self.dark, self.line, self.edge, self.glint = base, light, dark, line, edge, glint
        self.moss_keys = moss_keys
        self.tex = strata_texture(seed, (line, dark, base, light, rim, glint))
    def drip(self, x):
        # how far moss hangs down at this column
        h = rnd(self.seed, x % 16, 41)
        return 3 + (1 if h > 0.45 else 0) + (1 if h > 0.8 else 0)
    def top(self, d, x, y):
        if not self.moss:
            if d == 1: return self.light
            return None
        L, l, g, F = self.moss_keys
        dr = self.drip(x)
        if d == 1: return L if rnd(self.seed, x, 42) < 0.45 else l
        if d == 2: return l if rnd(self.seed, x, 43) < 0.5 else g
        if d <= dr: return g
        if d == dr + 1: return F
        if d == dr + 2: return self.dark if rnd(self.seed, x, 44) < 0.6 else None
        return None
    def left(self, d, x, y):
        if d == 1: return self.edge
        if d == 2: return self.light
        return None
    def right(self, d, x, y):
        if d == 1: return self.edge
        if d == 2: return self.dark
        return None
    def bottom(self, d, x, y):
        if d == 1: return self.edge
        if d == 2: return self.dark
        if d == 3: return self.dark if x % 2 else None
        return None

class Slime(WetRock):
    """The sliding slopes: rock under a glossy sheet of slime."""
    top_depth = 7
    def top(self, d, x, y):
        if d == 1: return 'L'
        if d == 2: return 'w' if (x + y) % 5 == 0 else 'L'
        if d == 3: return 'l'
        if d == 4: return 'l' if (x + y) % 3 else 'L'
        if d == 5: return 'g'
        if d == 6: return 'g' if x % 2 else 'F'
        if d == 7: return 'F'
        return None
