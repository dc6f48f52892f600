/*
 * Builds, once on first use, the fixed table of 288 tiles and the list of named blocks over it,
 * and answers lookups by role name or neighbour mask. A mask is reduced, mapped to a slot within
 * its material's 48 tiles, then offset by the material's base. LayoutBuilder names the tiles from
 * the same slot map, so the table and blob_tile agree on ids. The results are const function
 * statics, so references and Block pointers handed out stay valid while the program runs.
 */
#include "world_layout.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace art::world {

namespace {

// Where each role starts; see docs/ART.md for the whole table.
constexpr int kGroundBlob = 0, kRockBlob = 48;

struct Corner {
  unsigned diagonal, side_a, side_b;
};
// The order must match kCornerNames in blob_role, which is read with the same index.
constexpr Corner kCorners[] = {{kNE, kN, kE}, {kSE, kS, kE}, {kSW, kS, kW}, {kNW, kN, kW}};

// The ten drawn masks and their slots (column, row) within a material's block.
struct DrawnSlot {
  // Has to be in reduced form: blob_drawn compares exactly, and make_slots would otherwise gain a
  // key that reduce cannot produce.
  unsigned mask;
  int column, row;
};
constexpr unsigned kAllSides = kN | kE | kS | kW;
constexpr DrawnSlot kDrawn[] = {
    {kE | kSE | kS, 0, 0},             // NW corner
    {kE | kSE | kS | kSW | kW, 1, 0},  // N edge
    {kS | kSW | kW, 2, 0},             // NE corner
    {kN | kNE | kE | kSE | kS, 0, 1},  // W edge
    {0xFF, 1, 1},                      // fill
    {kN | kS | kSW | kW | kNW, 2, 1},  // E edge
    {kN | kNE | kE, 0, 2},             // SW corner
    {kN | kNE | kE | kW | kNW, 1, 2},  // S edge
    {kN | kW | kNW, 2, 2},             // SE corner
    {kAllSides, 3, 0},                 // the cross of inner corners
};

// Expects a reduced mask, for which the name is unique: open sides first, then the inner corners.
// The mask kE | kSE | kS (28) gives ground_NW, 0xFF gives plain ground, and the four sides alone
// (85) give ground_ne_se_sw_nw.
std::string blob_role(Material m, unsigned mask) {
  std::string name(material_name(m));
  std::string sides;
  // Open sides read like compass points: NE, SW, NSE ...
  if (!(mask & kN)) sides += 'N';
  if (!(mask & kS)) sides += 'S';
  if (!(mask & kE)) sides += 'E';
  if (!(mask & kW)) sides += 'W';
  if (!sides.empty()) name += "_" + sides;
  static const char* const kCornerNames[] = {"ne", "se", "sw", "nw"};
  for (int i = 0; i < 4; ++i) {
    const Corner& c = kCorners[i];
    if ((mask & c.side_a) && (mask & c.side_b) && !(mask & c.diagonal))
      name += std::string("_") + kCornerNames[i];
  }
  return name;
}

// The slot of every reduced mask within a material's block: the drawn ones at
// their places, the rest in order in the free places, row by row.
std::map<unsigned, int> make_slots() {
  std::set<unsigned> masks;
  for (unsigned m = 0; m < 256; ++m) masks.insert(reduce(m));
  std::map<unsigned, int> slots;
  std::set<int> taken;
  for (const DrawnSlot& d : kDrawn) {
    slots[d.mask] = d.row * kColumns + d.column;
    taken.insert(d.row * kColumns + d.column);
  }
  // The set holds the masks in ascending order, so the numbering is repeatable. Columns 0 to 2
  // belong to the island and slot 3 to the cross, so mask 0 takes slot 4. The 37 undrawn masks
  // fill 4 to 15, 19 to 31 and 35 to 46. Changing kDrawn would move these ids.
  int next = 0;
  for (unsigned m : masks) {
    if (slots.count(m)) continue;
    while (taken.count(next) || next % kColumns < 3) ++next;
    slots[m] = next;
    taken.insert(next);
  }
  return slots;
}

const std::map<unsigned, int>& slots() {
  static const std::map<unsigned, int> s = make_slots();
  return s;
}

struct Layout {
  std::array<Tile, kTiles> tiles;
  std::vector<Block> blocks;
};

class LayoutBuilder {
 public:
  // Meant for one call per builder, since the result is moved out of the member. A later claim on
  // a tile replaces its role, so new ids must stay clear of those in use; an animated role takes
  // four in a row.
  Layout build() {
    for (Material m : kMaterials) blob(m);
    const char* const ground = "obj_collision_wall_normal";
    still("ground_N_alt1", 96, ground);
    still("ground_N_alt2", 97, ground);
    still("ground_alt1", 98, ground);
    still("ground_alt2", 99, ground);
    still("ground_alt3", 100, ground);
    still("slope_1x1_right", 101, "obj_slope_1x1_right", false);
    still("slope_1x1_left", 102, "obj_slope_1x1_left", false);
    still("slope_2x1_right", 103, "obj_slope_2x1_right", false);
    still("slope_2x1_left", 104, "obj_slope_2x1_left", false);
    still("under_1x1_right", 105, ground);
    still("under_1x1_left", 106, ground);
    still("under_2x1_right", 107, ground);
    still("under_2x1_left", 108, ground);

    still("rock_N_alt1", 112, ground);
    still("rock_N_alt2", 113, ground);
    still("rock_alt1", 114, ground);
    still("rock_alt2", 115, ground);
    still("rock_alt3", 116, ground);
    // Sliding slopes: the one rising to the right drops the hero to the left.
    still("slide_right", 117, "obj_slope_high_left", false);
    still("slide_left", 118, "obj_slope_high_right", false);
    still("under_slide_right", 119, ground);
    still("under_slide_left", 120, ground);
    const char* const plank = "obj_sp_jump_trough_mask";
    still("plank_left", 121, plank);
    still("plank", 122, plank);
    still("plank_right", 123, plank);
    still("plank_single", 124, plank);

    still("ladder_top", 128, "obj_ladder_mask");
    still("ladder", 129, "obj_ladder_mask");
    still("ladder_bottom", 130, "obj_ladder_mask");
    still("spikes_up", 131, "obj_deadly");
    still("spikes_down", 132, "obj_deadly");
    still("spikes_left", 133, "obj_deadly");
    still("spikes_right", 134, "obj_deadly");

    animated("water_top", 144, "obj_water_mask", 200);
    animated("water", 148, "obj_water_mask", 200);
    animated("deep_top", 152, "obj_water", 240);
    animated("deep", 156, "obj_water", 240);
    animated("deep_under", 160, "obj_water", 240);
    animated("sand_top", 164, "obj_sand_mask", 180);
    animated("sand", 168, "obj_sand_mask", 180);
    // With world_kind set, tiled_tileset writes the tileset's hazard_kind instead of this kind. It
    // still has to be non-empty, or no kind would be written.
    animated("hazard_top", 172, "obj_deadly", 150, true);
    animated("hazard", 176, "obj_deadly", 150, true);
    animated("plant_1", 180, "", 250).decoration = true;
    animated("plant_2", 184, "", 250).decoration = true;
    animated("glow_1", 188, "", 120).decoration = true;
    animated("glow_2", 204, "", 120).decoration = true;
    // A belt's marks move 2 px a frame: at 33 ms a frame, 60 px a second, the 1 px a step it
    // carries the hero at 60 steps a second.
    animated("belt_right_l", 192, "obj_treadmill_right_mask", 33);
    animated("belt_right", 196, "obj_treadmill_right_mask", 33);
    animated("belt_right_r", 200, "obj_treadmill_right_mask", 33);
    animated("belt_left_l", 208, "obj_treadmill_left_mask", 33);
    animated("belt_left", 212, "obj_treadmill_left_mask", 33);
    animated("belt_left_r", 216, "obj_treadmill_left_mask", 33);

    // Decorations fill the last four rows, from tile 224. The stamp big_1 ends at 224 + 3 * 16 + 2
    // = 274, and small_16 lands on 224 + 48 + 15 = 287, the last tile of the sheet.
    constexpr int kDeco = 14 * kColumns;
    stamp("big_1", kDeco + 0, 3, 4);
    stamp("big_2", kDeco + 3, 3, 4);
    stamp("tall_1", kDeco + 6, 1, 2);
    stamp("tall_2", kDeco + 7, 1, 2);
    stamp("tall_3", kDeco + 2 * kColumns + 6, 1, 2);
    stamp("tall_4", kDeco + 2 * kColumns + 7, 1, 2);
    stamp("wide_1", kDeco + 8, 2, 1);
    stamp("wide_2", kDeco + 10, 2, 1);
    stamp("wide_3", kDeco + kColumns + 8, 2, 1);
    stamp("wide_4", kDeco + kColumns + 10, 2, 1);
    for (int i = 0; i < 4; ++i)
      stamp("hang_" + std::to_string(i + 1), kDeco + 2 * kColumns + 8 + i, 1, 1).hanging = true;
    for (int i = 0; i < 16; ++i)
      stamp("small_" + std::to_string(i + 1), kDeco + (i / 4) * kColumns + 12 + i % 4, 1, 1);
    return std::move(layout_);
  }

 private:
  // at() throws for an id outside the sheet, so a wrong number in build fails at the first use of
  // the layout instead of writing past the array.
  Tile& claim(int id, const std::string& role) {
    Tile& t = layout_.tiles.at(id);
    t.role = role;
    return t;
  }

  void blob(Material m) {
    const int base = blob_base(m);
    const char* const kind = "obj_collision_wall_normal";
    for (const auto& [mask, slot] : slots()) {
      const std::string name = blob_role(m, mask);
      claim(base + slot, name).kind = kind;
      layout_.blocks.push_back({name, base + slot});
    }
    // The nine drawn island tiles again, as one 3 x 3 block that can be drawn as a single picture.
    // It claims nothing, because the loop has already given the tiles their roles.
    layout_.blocks.push_back({std::string(material_name(m)) + "_island", base, 3, 3});
  }

  Tile& still(const std::string& name, int id, const std::string& kind, bool merge = true) {
    Tile& t = claim(id, name);
    t.kind = kind;
    t.merge = merge;
    layout_.blocks.push_back({name, id});
    return t;
  }

  // Only the first tile gets the kind, timing and frame list; the other three just get a role
  // name. For water_top the list is 144 to 147, starting with the tile itself.
  Block& animated(const std::string& name, int id, const std::string& kind, int ms,
                  bool world_kind = false) {
    Tile& t = still(name, id, kind);
    t.world_kind = world_kind;
    t.frame_ms = ms;
    for (int f = 0; f < kFrames; ++f) t.animation.push_back(id + f);
    for (int f = 1; f < kFrames; ++f) claim(id + f, name + " frame " + std::to_string(f + 1));
    // still has just appended this block and claim appends none, so back() is the right one. The
    // reference is good only until the next block is added.
    Block& b = layout_.blocks.back();
    b.frames = kFrames;
    return b;
  }

  // Tiles of a larger stamp are named by offset, such as big_1 (2, 3), while the block keeps the
  // plain name that role_id looks for. No kind is set, so stamps create no terrain.
  Block& stamp(const std::string& name, int id, int width, int height) {
    for (int dy = 0; dy < height; ++dy)
      for (int dx = 0; dx < width; ++dx)
        claim(id + dy * kColumns + dx, width * height == 1 ? name
                                                           : name + " (" + std::to_string(dx) +
                                                                 ", " + std::to_string(dy) + ")");
    layout_.blocks.push_back({name, id, width, height, 1, true});
    return layout_.blocks.back();
  }

  Layout layout_;
};

const Layout& layout() {
  static const Layout l = LayoutBuilder().build();
  return l;
}

}  // namespace

std::string_view material_name(Material m) { return m == Material::ground ? "ground" : "rock"; }

// One pass is enough, because the tests read only sides and only diagonals are cleared. North,
// north-east and south (1 + 2 + 16 = 19) become 17, since east is open.
unsigned reduce(unsigned joined) {
  unsigned out = joined & 0xFF;
  for (const Corner& c : kCorners)
    if (!(out & c.side_a) || !(out & c.side_b)) out &= ~c.diagonal;
  return out;
}

int blob_base(Material m) { return m == Material::ground ? kGroundBlob : kRockBlob; }

// Any mask works, as make_slots has an entry for each value reduce can return. With no neighbour
// joined, ground gives 0 + 4 = 4 and rock 48 + 4 = 52.
int blob_tile(Material m, unsigned joined) { return blob_base(m) + slots().at(reduce(joined)); }

const std::vector<unsigned>& blob_masks() {
  static const std::vector<unsigned> masks = [] {
    // The slot map runs in mask order, so the pairs are turned round and sorted; the result starts
    // 28, 124, 112, 85 for slots 0 to 3.
    std::vector<std::pair<int, unsigned>> by_slot;
    for (const auto& [mask, slot] : slots()) by_slot.push_back({slot, mask});
    std::sort(by_slot.begin(), by_slot.end());
    std::vector<unsigned> out;
    for (const auto& [slot, mask] : by_slot) out.push_back(mask);
    return out;
  }();
  return masks;
}

bool blob_drawn(unsigned reduced) {
  return std::any_of(std::begin(kDrawn), std::end(kDrawn),
                     [&](const DrawnSlot& d) { return d.mask == reduced; });
}

const std::array<Tile, kTiles>& tiles() { return layout().tiles; }

const std::vector<Block>& blocks() { return layout().blocks; }

const Block* find_block(std::string_view name) {
  for (const Block& b : layout().blocks)
    if (b.name == name) return &b;
  return nullptr;
}

// Searches block names, not tile roles, so "water_top frame 2" gives -1. "ground" gives 17, the
// island's centre, not the material's base.
int role_id(std::string_view name) {
  const Block* b = find_block(name);
  return b ? b->id : -1;
}

}  // namespace art::world
