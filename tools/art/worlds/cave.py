# The beach cave's tileset, ts_beach_cave: the beach's pieces in the dark.
from .canvas import block_text
from .beach import frames, terrain_blocks, slope_blocks, slide_blocks, world_blocks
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
    for (x, y, k) in ((5, 6, '3'), (6, 6, '2'), (5, 7, '1'), (10, 10, '3'), (11, 10, '2')):
        t.set(x, y, k)
def shell_alt(t):
    for (x, y, k) in ((7, 8, 'S'), (8, 8, 's'), (6, 9, 's'), (7, 9, 'S'), (8, 9, 't')):
        t.set(x, y, k)
def bone_alt(t):
    # a dark pebble half sunk in the sand
    for (x, y, k) in ((6, 9, '2'), (7, 9, '2'), (8, 9, '1'), (6, 10, '1'), (7, 10, '1'), (8, 10, '0'), (7, 8, '3')):
        t.set(x, y, k)
def crystal_top(t):
    for (x, y, k) in ((7, 1, 'c'), (8, 1, 'C'), (7, 2, 'u'), (8, 2, 'c')):
        t.set(x, y, k)
def puddle_top(t):
    for x in range(4, 11):
        t.set(x, 1, 'u' if x % 3 else 'T')

def wet_alt(t):
    for x in range(4, 12):
        t.set(x, 7, 'N')
    t.set(6, 7, 'T')
def glow_alt(t):
    for (x, y, k) in ((6, 5, 'c'), (7, 4, 'C'), (7, 5, 'u'), (8, 6, 'c')):
        t.set(x, y, k)
def drip_alt(t):
    for y in range(3, 9):
        t.set(9, y, 'N' if y < 8 else 'T')
def wet_top(t):
    for x in range(3, 13):
        t.set(x, 1, 'c' if x % 4 == 0 else t.get(x, 1))
def shell_top(t):
    for (x, y, k) in ((10, 0, '0'), (11, 0, '0'), (9, 1, '0'), (10, 1, 'S'), (11, 1, 'p'), (12, 1, '0')):
        t.set(x, y, k)

def draw(path):
    # the cave floor: damp dark sand, lit faintly from above
    floor = Sand(23, {'Y': 'a', 'n': 'B', 'a': 'b', 'B': '1'})
    rock = WetRock(7, base='1', light='2', dark='0', line='0', edge='0', glint='T', rim='3',
                   moss_keys=('T', 'u', 'N', '0'))
    slime = Slime(7, base='1', light='2', dark='0', line='0', edge='0', glint='T', rim='3')
    blocks = []
    blocks += terrain_blocks('ground', floor, alts=[gravel_alt, shell_alt, bone_alt], top_alts=[crystal_top, puddle_top])
    blocks += slope_blocks(floor)
    blocks += terrain_blocks('rock', rock, alts=[wet_alt, glow_alt, drip_alt], top_alts=[wet_top, shell_top])
    blocks += slide_blocks(slime)
    blocks += world_blocks(STYLE)
    blocks.append(('big_1', cd.stalagmites()))
    blocks.append(('big_2', cd.crystals()))
    blocks.append(('tall_1', deco.sign()))
    blocks.append(('wide_1', cd.bones()))
    blocks.append(('wide_2', cd.rocks_pair()))
    blocks.append(('hang_1', cd.stalactite()))
    blocks.append(('hang_2', cd.roots()))
    blocks.append(('small_1', deco.small('shell')))
    blocks.append(('small_2', cd.small_crystal()))
    blocks.append(('small_3', cd.small_crystal(('i', 'V', 'v'))))
    blocks.append(('small_4', deco.small('rock')))
    blocks.append(('small_5', deco.small('pebbles')))
    blocks.append(('small_6', deco.small('spiral')))
    blocks.append(('plant_1', frames(cd.cave_fern)))
    blocks.append(('glow_1', frames(cd.torch)))
    blocks.append(('glow_2', frames(cd.glow_mushrooms)))
    head = """# The beach's caves: damp dark sand, wet black rock, pools, crystals, torches.
# The same layout as every world (docs/ART.md).
tileset ts_beach_cave
layout world
colour 0
background bg_beach_cave_far 0 repeaty
background bg_beach_cave_near -180
deco stalagmites big_1
deco crystals big_2
deco sign tall_1
deco bones wide_1
deco rocks wide_2
deco stalactite hang_1
deco roots hang_2
deco shell small_1
deco crystal small_2
deco violet_crystal small_3
deco stone small_4
deco pebbles small_5
deco spiral_shell small_6
deco fern plant_1
deco torch glow_1
deco mushrooms glow_2
"""
    text = head + '\n' + '\n'.join(block_text(n, img) for n, img in blocks)
    open(path, 'w').write(text)
