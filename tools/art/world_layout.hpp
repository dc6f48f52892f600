#pragma once
// The tile layout every world's tileset shares: the same tile id plays the same
// part (a ground corner, the water's surface, a belt's end, a tall decoration)
// in the beach, the forest, the desert, the snow and the castle, so that room
// sketches and the map editor pick tiles by role and any world can be swapped
// in. docs/ART.md has the table of roles and ids.
//
// Two autotiled materials, ground and rock, each have 47 tiles (every way a
// cell's eight neighbours can join it, corners that a side does not reach left
// out); ten are drawn (a 3 x 3 island and a cross of four inner corners) and
// the art build composes the rest from their 8 x 8 quarters.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace art::world {

inline constexpr int kTile = 16;     // pixels
inline constexpr int kColumns = 16;  // tiles across the sheet
inline constexpr int kRows = 18;
inline constexpr int kTiles = kColumns * kRows;
inline constexpr int kFrames = 4;  // every animated role has four frames

// A cell's neighbours; a set bit means that neighbour joins the cell.
enum Neighbour : unsigned {
  kN = 1,
  kNE = 2,
  kE = 4,
  kSE = 8,
  kS = 16,
  kSW = 32,
  kW = 64,
  kNW = 128,
};

enum class Material { ground, rock };
inline constexpr Material kMaterials[] = {Material::ground, Material::rock};
std::string_view material_name(Material m);

// Drops the diagonals whose two sides do not both join: they change nothing.
unsigned reduce(unsigned joined);
// The tile of a material for a cell whose neighbours join as given.
int blob_tile(Material m, unsigned joined);
// The reduced masks in slot order (47 of them).
const std::vector<unsigned>& blob_masks();
// The first tile of a material's 48 blob slots (the last one is spare).
int blob_base(Material m);
// The masks of the drawn tiles: the island's nine and the cross.
bool blob_drawn(unsigned reduced);

// What one tile id means.
struct Tile {
  std::string role;            // "ground_N", "water_top", "water_top frame 2"; "" unused
  std::string kind;            // the terrain kind its cells create; "" none
  bool merge = true;           // false: one instance per cell (slopes)
  bool world_kind = false;     // the kind is the world's own (hazard ground)
  std::vector<int> animation;  // frame tile ids; empty when still
  int frame_ms = 0;
};
const std::array<Tile, kTiles>& tiles();

// A drawable, placeable piece: a role's tiles, `frames` strips of width x
// height tiles side by side in the sheet (animation frames follow each other).
struct Block {
  std::string name;
  int id = 0;  // its top-left tile
  int width = 1, height = 1, frames = 1;
  bool decoration = false;  // a stamp for the decoration layer
  bool hanging = false;     // decoration hung from a ceiling: placed by its top
  int tile(int dx, int dy, int frame = 0) const { return id + frame * width + dy * kColumns + dx; }
};
const std::vector<Block>& blocks();
const Block* find_block(std::string_view name);
// The id of a role's first tile; -1 when the layout has no such role.
int role_id(std::string_view name);

}  // namespace art::world
