#pragma once
// Chooses each terrain cell's tile from the shared world layout by the cells
// around it: edges, outer and inner corners, the fill under slopes, the ends
// of planks and belts, the surfaces of water, sand and the hazard ground, the
// way spikes point.
#include <functional>
#include <string>
#include <vector>

namespace sketch {

// The terrain characters of a sketch.
enum class Terrain : char {
  air = '.',
  ground = '#',
  rock = '%',
  slope_right = '/',  // 1:1, rising to the right
  slope_left = '\\',
  steep_right = '[',  // 2:1
  steep_left = ']',
  slide_right = '{',  // sliding slopes (rock), rising to the right
  slide_left = '}',
  plank = '=',
  ladder = '|',
  spikes = '^',
  water = '~',
  deep = ':',
  sand = '$',  // quicksand
  belt_left = '<',
  belt_right = '>',
  hazard = '!',
};

bool is_terrain(char c);

struct TerrainGrid {
  int width = 0, height = 0;
  std::vector<Terrain> cells;
  Terrain at(int c, int r) const { return cells[static_cast<std::size_t>(r) * width + c]; }
};

// Tells whether a role has been drawn in the world's tileset.
using DrawnRole = std::function<bool(const std::string& role)>;

// The tile id of every cell (-1: none). Cells of `under` (the room's main
// layer) count as this layer's neighbours where this one has none, so a layer
// drawn a pixel or two off the grid joins the ground beneath it. `variety`
// changes which variants fill and top cells pick.
std::vector<int> autotile(const TerrainGrid& layer, const TerrainGrid* under,
                          const DrawnRole& drawn, unsigned variety);

}  // namespace sketch
