# Natural rock in layers, as sea cliffs are: two wavy bands a tile, lit along
# their tops, cracked here and there; 16-periodic across and down.
import math
from drawing import rnd

def strata_texture(seed, keys):
    """Layered cliff rock: two wavy bands a tile, lit along their tops, cracked here and there."""
    crev, shadow, body, light, rim, glint = keys
    tex = [[body] * 16 for _ in range(16)]
    # the band boundaries: y of the crevice at each column (periodic waves)
    def edge(x, base, ph, amp):
        return (base + amp * math.sin((x + ph) * 2 * math.pi / 16)
                + amp * 0.6 * math.sin((x + ph * 1.7) * 4 * math.pi / 16 + 1.3))
    edges = [lambda x: edge(x, 5.0, 3 + seed, 1.2), lambda x: edge(x, 12.5, 9 + seed * 2, 1.0)]
    for x in range(16):
        ys = sorted(int(round(e(x))) % 16 for e in edges)
        for y0 in ys:
            tex[y0][x] = crev
            tex[(y0 + 1) % 16][x] = rim
            tex[(y0 + 2) % 16][x] = light if (x + seed) % 3 else body
            tex[(y0 - 1) % 16][x] = shadow
            if (x * 5 + seed) % 7 < 3:
                tex[(y0 - 2) % 16][x] = shadow
    # short vertical cracks, one a band, at different places
    for i, (cx, top_edge) in enumerate(((int(rnd(seed, 1) * 16), 0), (int(rnd(seed, 2) * 16), 1))):
        y0 = int(round(edges[top_edge](cx))) % 16
        n = 3 + int(rnd(seed, 3 + i) * 2)
        for k in range(1, n):
            x = (cx + (1 if k > n // 2 else 0)) % 16
            y = (y0 + k + 1) % 16
            tex[y][x] = crev
            tex[y][(x + 1) % 16] = shadow if tex[y][(x + 1) % 16] == body else tex[y][(x + 1) % 16]
            tex[y][(x - 1) % 16] = light if tex[y][(x - 1) % 16] == body else tex[y][(x - 1) % 16]
    # pores and wet glints
    for i in range(3):
        x = int(rnd(seed, i, 21) * 16); y = int(rnd(seed, i, 22) * 16)
        if tex[y][x] == body:
            tex[y][x] = shadow
    for i in range(3):
        x = int(rnd(seed, i, 31) * 16); y = int(rnd(seed, i, 32) * 16)
        if tex[y][x] in (rim, light):
            tex[y][x] = glint
    return tex
