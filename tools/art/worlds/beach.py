# The beach's tileset, ts_beach: what each role of the layout holds.
from drawing import rnd, strip

from .kit import pieces, world_tileset
from .terrain import paint, island, cross, slope_1x1, slope_2x1
from .materials import Sand, WetRock, Slime
from . import pieces as beach_pieces, deco

def terrain_blocks(prefix, mat, slide=None, alts=None, top_alts=None):
    out = []
    isl = paint(island(3, 2), mat, 0, 0, 48, 48)
    out.append((prefix + '_island', isl))
    out.append((prefix + '_ne_se_sw_nw', paint(cross(), mat, 16, 16, 16, 16)))
    fill = isl.crop(16, 16, 16, 16)
    top = isl.crop(16, 0, 16, 16)
    for i, fn in enumerate(alts or []):
        t = fill.copy(); fn(t); out.append((prefix + '_alt%d' % (i + 1), t))
    for i, fn in enumerate(top_alts or []):
        t = top.copy(); fn(t); out.append((prefix + '_N_alt%d' % (i + 1), t))
    return out

def sand_alt_shell(t):
    # a broken shell buried in the sand
    t.dots(((6, 7, 'S'), (7, 7, 'w'), (8, 7, 'S'), (5, 8, 'S'), (6, 8, 's'), (7, 8, 'S'), (8, 8, 's'),
           (6, 9, 'a'), (7, 9, 'a')))
def sand_alt_stones(t):
    t.dots(((4, 10, 'a'), (5, 10, 'B'), (4, 11, 'B'), (5, 11, 'b'), (10, 5, 'Y'), (11, 5, 'n'), (10, 6, 'a'), (11, 6, 'a')))
def sand_alt_layer(t):
    for x in range(2, 14):
        if rnd(9, x, 1) < 0.6: t.put(x, 9, 'a')
    t.put(6, 8, 'Y'); t.put(11, 10, 'B')
def sand_top_footprint(t):
    for (x, y) in ((5, 1), (6, 1), (5, 2), (6, 2), (9, 1), (10, 1)):
        t.put(x, y, 'n')
    t.put(5, 3, 'a'); t.put(6, 3, 'a'); t.put(9, 2, 'a'); t.put(10, 2, 'a')
def sand_top_shell(t):
    t.dots(((7, 0, 'p'), (8, 0, 'S'), (6, 1, 'p'), (7, 1, 'S'), (8, 1, 'p'), (9, 1, 'S'), (7, 2, 'a'), (8, 2, 'a')))

def rock_alt_crack(t):
    for i, (x, y) in enumerate(((5, 4), (6, 5), (6, 6), (7, 7), (8, 8), (8, 9))):
        t.put(x, y, '0')
def rock_alt_barnacles(t):
    for (x, y) in ((4, 9), (9, 5), (11, 10)):
        t.put(x, y, '4'); t.put(x + 1, y, '5'); t.put(x, y + 1, '3'); t.put(x + 1, y + 1, '2')
def rock_alt_pool(t):
    for x in range(5, 11):
        t.put(x, 8, '1')
        t.put(x, 9, 'T' if x % 2 else 'c')
    t.put(6, 9, 'C')
def rock_top_shell(t):
    t.dots(((10, 0, '0'), (11, 0, '0'), (9, 1, '0'), (10, 1, 'S'), (11, 1, 'p'), (12, 1, '0')))
def rock_top_weed(t):
    for y in range(2, 8):
        t.put(5, y, 'g' if y < 6 else 'F')
    t.put(6, 3, 'l'); t.put(4, 5, 'g')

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
    """The planks, ladder, spikes, water, quicksand and belts in a style."""
    return pieces(
        (strip(lambda f: beach_pieces.water_top(style, f)), strip(lambda f: beach_pieces.water_body(style, f))),
        (strip(lambda f: beach_pieces.deep_top(style, f)), strip(lambda f: beach_pieces.deep_body(style, f)),
         strip(lambda f: beach_pieces.deep_under(style, f))),
        (strip(lambda f: beach_pieces.quicksand(style, f, True)),
         strip(lambda f: beach_pieces.quicksand(style, f, False))),
        [strip(lambda f: beach_pieces.belt(style, f, part, right)) for right in (True, False) for part in "lmr"],
        planks=[beach_pieces.planks(style, kind) for kind in ("left", "mid", "right", "single")],
        ladder=[beach_pieces.ladder(style, kind) for kind in ("top", "mid", "bottom")],
        spikes=beach_pieces.spikes_up(style))

def tileset():
    sand = Sand(11)
    rock = WetRock(5)
    slime = Slime(5)
    tiles = terrain_blocks('ground', sand, alts=[sand_alt_shell, sand_alt_stones, sand_alt_layer],
                           top_alts=[sand_top_footprint, sand_top_shell])
    tiles += slope_blocks(sand)
    tiles += terrain_blocks('rock', rock, alts=[rock_alt_crack, rock_alt_barnacles, rock_alt_pool],
                            top_alts=[rock_top_shell, rock_top_weed])
    tiles += slide_blocks(slime) + world_blocks(STYLE)
    decos = [('palm', 'big_1', deco.palm(1)), ('palm_leaning', 'big_2', deco.palm(-1)),
             ('sign', 'tall_1', deco.sign()), ('driftwood', 'wide_1', deco.driftwood())]
    decos += [(name, 'small_%d' % (i + 1), deco.small(kind)) for i, (name, kind) in enumerate(
        (('shell', 'shell'), ('starfish', 'starfish'), ('stone', 'rock'), ('coconut', 'coconut'),
         ('pebbles', 'pebbles'), ('spiral_shell', 'spiral'), ('flower', 'flower')))]
    decos += [('boards', 'small_8', deco.boards()), ('thatch', 'small_9', deco.thatch()),
              ('stilt', 'small_10', deco.stilt())]
    decos += [('grass', 'plant_1', strip(deco.grass)),
              ('tall_grass', 'plant_2', strip(lambda f: deco.grass((f + 2) % 4, 2, ('F', 'g', 'g', 'l'))))]
    return world_tileset(
        'ts_beach', ["The beach: sunlit sand, wet rock under moss, turquoise water, palms."], 'c',
        ['bg_beach_sky -216', 'bg_beach_clouds -184 hspeed -0.15', 'bg_beach_sea -100', 'bg_beach_dunes -56'],
        tiles, decos, note=["Drawn in the layout every world shares (docs/ART.md): each `draw` names a",
                            "role; the art build composes the rest of the ground and rock tiles from the",
                            "islands and the crosses."])
