# The beach cave's tileset, ts_beach_cave: the beach's pieces in the dark.
from drawing import strip

from .kit import world_tileset
from .beach import rock_top_shell, terrain_blocks, slope_blocks, slide_blocks, world_blocks
from .materials import Sand, WetRock, Slime
from . import cave_deco as cd
from . import deco

STYLE = {
    'plank': ('0', 'a', 'B', 'b'),
    'rope': ('a', 'B'),
    'ladder': ('0', 'a', 'B', 'b', 'b'),
    'spikes': ('0', '5', '3', '2', 'w', '2', '1', '0'),
    'water': ('u', 'T', 'c'),
    'surface': ('c', 'C'),
    'deep': ('N', 'v', 'u'),
    'deep_surface': ('u', 'c'),
    'quicksand': ('a', 'B', 'n', 'b'),
    'belt': ('0', '1', 'y', '3', '2', '1', '4'),
}

def gravel_alt(t):
    t.dots(((5, 6, '3'), (6, 6, '2'), (5, 7, '1'), (10, 10, '3'), (11, 10, '2')))
def shell_alt(t):
    t.dots(((7, 8, 'S'), (8, 8, 's'), (6, 9, 's'), (7, 9, 'S'), (8, 9, 't')))
def bone_alt(t):
    # a dark pebble half sunk in the sand
    t.dots(((6, 9, '2'), (7, 9, '2'), (8, 9, '1'), (6, 10, '1'), (7, 10, '1'), (8, 10, '0'), (7, 8, '3')))
def crystal_top(t):
    t.dots(((7, 1, 'c'), (8, 1, 'C'), (7, 2, 'u'), (8, 2, 'c')))
def puddle_top(t):
    for x in range(4, 11):
        t.put(x, 1, 'u' if x % 3 else 'T')

def wet_alt(t):
    for x in range(4, 12):
        t.put(x, 7, 'N')
    t.put(6, 7, 'T')
def glow_alt(t):
    t.dots(((6, 5, 'c'), (7, 4, 'C'), (7, 5, 'u'), (8, 6, 'c')))
def drip_alt(t):
    for y in range(3, 9):
        t.put(9, y, 'N' if y < 8 else 'T')
def wet_top(t):
    for x in range(3, 13):
        t.put(x, 1, 'c' if x % 4 == 0 else t.get(x, 1))

def tileset():
    # the cave floor: damp dark sand, lit faintly from above
    floor = Sand(23, {'Y': 'a', 'n': 'B', 'a': 'b', 'B': '1'})
    rock = WetRock(7, base='1', light='2', dark='0', line='0', edge='0', glint='T', rim='3',
                   moss_keys=('T', 'u', 'N', '0'))
    slime = Slime(7, base='1', light='2', dark='0', line='0', edge='0', glint='T', rim='3')
    tiles = terrain_blocks('ground', floor, alts=[gravel_alt, shell_alt, bone_alt], top_alts=[crystal_top, puddle_top])
    tiles += slope_blocks(floor)
    tiles += terrain_blocks('rock', rock, alts=[wet_alt, glow_alt, drip_alt],
                            top_alts=[wet_top, rock_top_shell])
    tiles += slide_blocks(slime) + world_blocks(STYLE)
    decos = [('stalagmites', 'big_1', cd.stalagmites()),
             ('crystals', 'big_2', cd.crystals()),
             ('sign', 'tall_1', deco.sign()),
             ('bones', 'wide_1', cd.bones()),
             ('rocks', 'wide_2', cd.rocks_pair()),
             ('stalactite', 'hang_1', cd.stalactite()),
             ('roots', 'hang_2', cd.roots()),
             ('shell', 'small_1', deco.small('shell')),
             ('crystal', 'small_2', cd.small_crystal()),
             ('violet_crystal', 'small_3', cd.small_crystal(('i', 'V', 'v'))),
             ('stone', 'small_4', deco.small('rock')),
             ('pebbles', 'small_5', deco.small('pebbles')),
             ('spiral_shell', 'small_6', deco.small('spiral')),
             ('fern', 'plant_1', strip(cd.cave_fern)),
             ('torch', 'glow_1', strip(cd.torch)),
             ('mushrooms', 'glow_2', strip(cd.glow_mushrooms))]
    return world_tileset(
        'ts_beach_cave', ["The beach's caves: damp dark sand, wet black rock, pools, crystals, torches."], '0',
        ['bg_beach_cave_far 0 repeaty', 'bg_beach_cave_near -180'], tiles, decos,
        note=["The same layout as every world (docs/ART.md)."])
