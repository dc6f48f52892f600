# The beach's tileset, ts_beach: what each role of the layout holds.
from .canvas import Img, rnd, block_text
from .terrain import paint, island, cross, slope_1x1, slope_2x1
from .materials import Sand, WetRock, Slime
from . import pieces, deco

def frames(fn, n=4):
    img = Img(16 * n, 16)
    for f in range(n):
        img.blit(fn(f), 16 * f, 0, transparent=False)
    return img

def tile_of(img, c, r):
    return img.crop(16 * c, 16 * r, 16, 16)

def terrain_blocks(prefix, mat, slide=None, alts=None, top_alts=None):
    out = []
    isl = paint(island(3, 2), mat, 0, 0, 48, 48)
    out.append((prefix + '_island', isl))
    out.append((prefix + '_ne_se_sw_nw', paint(cross(), mat, 16, 16, 16, 16)))
    fill = tile_of(isl, 1, 1)
    top = tile_of(isl, 1, 0)
    for i, fn in enumerate(alts or []):
        t = Img(16, 16); t.blit(fill, 0, 0); fn(t); out.append((prefix + '_alt%d' % (i + 1), t))
    for i, fn in enumerate(top_alts or []):
        t = Img(16, 16); t.blit(top, 0, 0); fn(t); out.append((prefix + '_N_alt%d' % (i + 1), t))
    return out

def sand_alt_shell(t):
    # a broken shell buried in the sand
    for (x, y, k) in ((6, 7, 'S'), (7, 7, 'w'), (8, 7, 'S'), (5, 8, 'S'), (6, 8, 's'), (7, 8, 'S'), (8, 8, 's'),
                      (6, 9, 'a'), (7, 9, 'a')):
        t.set(x, y, k)
def sand_alt_stones(t):
    for (x, y, k) in ((4, 10, 'a'), (5, 10, 'B'), (4, 11, 'B'), (5, 11, 'b'), (10, 5, 'Y'), (11, 5, 'n'), (10, 6, 'a'), (11, 6, 'a')):
        t.set(x, y, k)
def sand_alt_layer(t):
    for x in range(2, 14):
        if rnd(9, x, 1) < 0.6: t.set(x, 9, 'a')
    t.set(6, 8, 'Y'); t.set(11, 10, 'B')
def sand_top_footprint(t):
    for (x, y) in ((5, 1), (6, 1), (5, 2), (6, 2), (9, 1), (10, 1)):
        t.set(x, y, 'n')
    t.set(5, 3, 'a'); t.set(6, 3, 'a'); t.set(9, 2, 'a'); t.set(10, 2, 'a')
def sand_top_shell(t):
    for (x, y, k) in ((7, 0, 'p'), (8, 0, 'S'), (6, 1, 'p'), (7, 1, 'S'), (8, 1, 'p'), (9, 1, 'S'), (7, 2, 'a'), (8, 2, 'a')):
        t.set(x, y, k)

def rock_alt_crack(t):
    for i, (x, y) in enumerate(((5, 4), (6, 5), (6, 6), (7, 7), (8, 8), (8, 9))):
        t.set(x, y, '0')
def rock_alt_barnacles(t):
    for (x, y) in ((4, 9), (9, 5), (11, 10)):
        t.set(x, y, '4'); t.set(x + 1, y, '5'); t.set(x, y + 1, '3'); t.set(x + 1, y + 1, '2')
def rock_alt_pool(t):
    for x in range(5, 11):
        t.set(x, 8, '1')
        t.set(x, 9, 'T' if x % 2 else 'c')
    t.set(6, 9, 'C')
def rock_top_shell(t):
    for (x, y, k) in ((10, 0, '0'), (11, 0, '0'), (9, 1, '0'), (10, 1, 'S'), (11, 1, 'p'), (12, 1, '0')):
        t.set(x, y, k)
def rock_top_weed(t):
    for y in range(2, 8):
        t.set(5, y, 'g' if y < 6 else 'F')
    t.set(6, 3, 'l'); t.set(4, 5, 'g')

def slope_blocks(mat):
    out = []
    for name, shape in (('1x1_right', slope_1x1(True)), ('1x1_left', slope_1x1(False)),
                        ('2x1_right', slope_2x1(True)), ('2x1_left', slope_2x1(False))):
        out.append(('slope_' + name, paint(shape, mat, 0, 0, 16, 16)))
        out.append(('under_' + name, paint(shape, mat, 0, 16, 16, 16)))
    return out

def slide_blocks(mat):
    return [('slide_right', paint(slope_1x1(True), mat, 0, 0, 16, 16)),
            ('under_slide_right', paint(slope_1x1(True), mat, 0, 16, 16, 16)),
            ('slide_left', paint(slope_1x1(False), mat, 0, 0, 16, 16)),
            ('under_slide_left', paint(slope_1x1(False), mat, 0, 16, 16, 16))]

STYLE = {
    'plank': ('b', 'n', 'a', 'B'),
    'rope': ('n', 'a'),
    'ladder': ('B', 'Y', 'n', 'a', 'B'),
    'spikes': ('0', '5', '3', '2', 'w', '3', '2', '1'),
    'water': ('T', 'c', 'C'),
    'surface': ('C', 'w'),
    'deep': ('N', 'u', 'c'),
    'deep_surface': ('u', 'c'),
    'quicksand': ('a', 'B', 'n', 'b'),
    'belt': ('0', '1', 'y', '4', '3', '2', '5'),
}

def world_blocks(style):
    out = []
    out.append(('plank_left', pieces.planks(style, 'left')))
    out.append(('plank', pieces.planks(style, 'mid')))
    out.append(('plank_right', pieces.planks(style, 'right')))
    out.append(('plank_single', pieces.planks(style, 'single')))
    out.append(('ladder_top', pieces.ladder(style, 'top')))
    out.append(('ladder', pieces.ladder(style, 'mid')))
    out.append(('ladder_bottom', pieces.ladder(style, 'bottom')))
    up = pieces.spikes_up(style)
    out.append(('spikes_up', up))
    out.append(('spikes_down', up.flip_v()))
    right = up.rot90()
    out.append(('spikes_right', right))
    out.append(('spikes_left', right.flip_h()))
    out.append(('water_top', frames(lambda f: pieces.water_top(style, f))))
    out.append(('water', frames(lambda f: pieces.water_body(style, f))))
    out.append(('deep_top', frames(lambda f: pieces.deep_top(style, f))))
    out.append(('deep', frames(lambda f: pieces.deep_body(style, f))))
    out.append(('deep_under', frames(lambda f: pieces.deep_under(style, f))))
    out.append(('sand_top', frames(lambda f: pieces.quicksand(style, f, True))))
    out.append(('sand', frames(lambda f: pieces.quicksand(style, f, False))))
    for right_running, name in ((True, 'belt_right'), (False, 'belt_left')):
        out.append((name + '_l', frames(lambda f: pieces.belt(style, f, 'l', right_running))))
        out.append((name, frames(lambda f: pieces.belt(style, f, 'm', right_running))))
        out.append((name + '_r', frames(lambda f: pieces.belt(style, f, 'r', right_running))))
    return out

def draw(path):
    sand = Sand(11)
    rock = WetRock(5)
    slime = Slime(5)
    blocks = []
    blocks += terrain_blocks('ground', sand, alts=[sand_alt_shell, sand_alt_stones, sand_alt_layer],
                             top_alts=[sand_top_footprint, sand_top_shell])
    blocks += slope_blocks(sand)
    blocks += terrain_blocks('rock', rock, alts=[rock_alt_crack, rock_alt_barnacles, rock_alt_pool],
                             top_alts=[rock_top_shell, rock_top_weed])
    blocks += slide_blocks(slime)
    blocks += world_blocks(STYLE)
    blocks.append(('big_1', deco.palm(1)))
    blocks.append(('big_2', deco.palm(-1)))
    blocks.append(('tall_1', deco.sign()))
    blocks.append(('wide_1', deco.driftwood()))
    for i, k in enumerate(('shell', 'starfish', 'rock', 'coconut', 'pebbles', 'spiral', 'flower')):
        blocks.append(('small_%d' % (i + 1), deco.small(k)))
    blocks.append(('plant_1', frames(lambda f: deco.grass(f))))
    blocks.append(('plant_2', frames(lambda f: deco.grass((f + 2) % 4, 2, ('F', 'g', 'g', 'l')))))
    head = """# The beach: sunlit sand, wet rock under moss, turquoise water, palms.
# Drawn in the layout every world shares (docs/ART.md): each `draw` names a
# role; the art build composes the rest of the ground and rock tiles from the
# islands and the crosses.
tileset ts_beach
layout world
colour c
background bg_beach_sky -216
background bg_beach_clouds -184 hspeed -0.15
background bg_beach_sea -100
background bg_beach_dunes -56
deco palm big_1
deco palm_leaning big_2
deco sign tall_1
deco driftwood wide_1
deco shell small_1
deco starfish small_2
deco stone small_3
deco coconut small_4
deco pebbles small_5
deco spiral_shell small_6
deco flower small_7
deco grass plant_1
deco tall_grass plant_2
"""
    text = head + '\n' + '\n'.join(block_text(n, img) for n, img in blocks)
    open(path, 'w').write(text)
