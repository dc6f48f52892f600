/*
 * Turns a grid of terrain characters into tile ids, one cell at a time. Tiler::run calls tile()
 * for each cell; tile() picks a role from the cell and its four side neighbours, but hands ground
 * and rock to blob(), which looks at all eight neighbours and gathers them into a mask. The
 * joins() test behind that mask rests on faces(), for which sides are full, and family(), for
 * which terrains belong together. No cell's result feeds into another's, so the order of the
 * visits does not matter, and the same grids, drawn roles and variety give the same ids.
 */
#include "autotile.hpp"

#include <string_view>

#include "world_layout.hpp"

namespace sketch {

namespace {

using namespace art::world;

// The sides of a cell that its terrain fills from corner to corner.
enum Face : unsigned { kFaceN = 1, kFaceE = 2, kFaceS = 4, kFaceW = 8 };
constexpr unsigned kAllFaces = kFaceN | kFaceE | kFaceS | kFaceW;

// A right slope rises to the right, so only its right and bottom sides are full. Terrains that
// fall to the default, such as planks, ladders and water, have no full side, so joins() refuses
// them from every direction.
unsigned faces(Terrain t) {
  switch (t) {
    case Terrain::ground:
    case Terrain::rock:
    case Terrain::belt_left:
    case Terrain::belt_right:
      return kAllFaces;
    case Terrain::slope_right:
    case Terrain::steep_right:
    case Terrain::slide_right:
      return kFaceE | kFaceS;
    case Terrain::slope_left:
    case Terrain::steep_left:
    case Terrain::slide_left:
      return kFaceW | kFaceS;
    default:
      return 0;
  }
}

enum class Family { none, ground, rock, belt };

// Slopes and steep slopes count as ground, sliding slopes as rock. This decides which cells merge
// in joins() and which slope may run on into the blob cell beneath it.
Family family(Terrain t) {
  switch (t) {
    case Terrain::ground:
    case Terrain::slope_right:
    case Terrain::slope_left:
    case Terrain::steep_right:
    case Terrain::steep_left:
      return Family::ground;
    case Terrain::rock:
    case Terrain::slide_right:
    case Terrain::slide_left:
      return Family::rock;
    case Terrain::belt_left:
    case Terrain::belt_right:
      return Family::belt;
    default:
      return Family::none;
  }
}

struct Step {
  int dc, dr;
  unsigned bit;   // the neighbour's bit in a blob mask
  unsigned need;  // the neighbour's faces that must be full to join
};
// A side neighbour needs the one face that touches this cell, a corner neighbour the two faces
// that meet at the shared corner. A slope_right to the north-east has its east and south faces
// full but not its west one, so it does not join.
constexpr Step kSteps[] = {
    {0, -1, kN, kFaceS}, {1, -1, kNE, kFaceS | kFaceW},
    {1, 0, kE, kFaceW},  {1, 1, kSE, kFaceN | kFaceW},
    {0, 1, kS, kFaceN},  {-1, 1, kSW, kFaceN | kFaceE},
    {-1, 0, kW, kFaceE}, {-1, -1, kNW, kFaceS | kFaceE},
};

// Ground fills round rock; rock joins ground above, below and at the corners
// but keeps its outline beside it, so a boulder set in sand shows its sides.
bool joins(Family self, Terrain n, const Step& s) {
  // All the needed faces must be full, not just one of them, hence the comparison with the whole
  // of `need`.
  if ((faces(n) & s.need) != s.need) return false;
  const Family f = family(n);
  if (f == self || f == Family::belt) return true;
  if (self == Family::ground && f == Family::rock) return true;
  // The rule is one-sided: where ground stands beside rock, the ground cell joins the rock but the
  // rock cell does not join the ground.
  return self == Family::rock && f == Family::ground && s.dr != 0;
}

// The hash depends on nothing but the cell and the variety, so rebuilding an unchanged sketch
// picks the same variants. The arithmetic is unsigned because it is meant to wrap.
unsigned mix(int c, int r, unsigned variety) {
  unsigned h = static_cast<unsigned>(c) * 0x9E3779B1u ^ static_cast<unsigned>(r + 7) * 0x85EBCA77u ^
               variety * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

class Tiler {
 public:
  Tiler(const TerrainGrid& layer, const TerrainGrid* under, const DrawnRole& drawn,
        unsigned variety)
      : layer_(layer), under_(under), drawn_(drawn), variety_(variety) {}

  std::vector<int> run() {
    std::vector<int> out(layer_.cells.size(), -1);
    for (int r = 0; r < layer_.height; ++r)
      for (int c = 0; c < layer_.width; ++c)
        out[static_cast<std::size_t>(r) * layer_.width + c] = tile(c, r);
    return out;
  }

 private:
  // The terrain at a cell; `outside` where the room ends.
  Terrain at(int c, int r, Terrain outside) const {
    if (c < 0 || r < 0 || c >= layer_.width || r >= layer_.height) return outside;
    // An air cell shows the cell of `under_` instead, read at the same column and row without a
    // bounds check of its own, so both grids must have the same size.
    const Terrain t = layer_.at(c, r);
    return t == Terrain::air && under_ ? under_->at(c, r) : t;
  }

  int role(std::string_view name) const { return role_id(name); }
  bool has(const std::string& name) const { return drawn_(name); }

  int tile(int c, int r) const {
    // The cell itself is read straight from the layer, not through at(), so air stays empty here
    // even where `under_` has terrain. The neighbours fall back to `t` at the room's edge, as if
    // the terrain ran on outside.
    const Terrain t = layer_.at(c, r);
    const Terrain n = at(c, r - 1, t), s = at(c, r + 1, t);
    const Terrain w = at(c - 1, r, t), e = at(c + 1, r, t);
    switch (t) {
      case Terrain::air:
        return -1;
      case Terrain::ground:
      case Terrain::rock:
        return blob(c, r, t);
      case Terrain::slope_right:
        return role("slope_1x1_right");
      case Terrain::slope_left:
        return role("slope_1x1_left");
      case Terrain::steep_right:
        return role("slope_2x1_right");
      case Terrain::steep_left:
        return role("slope_2x1_left");
      case Terrain::slide_right:
        return role("slide_right");
      case Terrain::slide_left:
        return role("slide_left");
      case Terrain::plank: {
        // A cell with a plank only to its left is the right end of the run. In column 0 the left
        // neighbour counts as plank, so a run touching the room's edge has no end piece there.
        const bool left = w == t, right = e == t;
        return role(left && right ? "plank"
                    : left        ? "plank_right"
                    : right       ? "plank_left"
                                  : "plank_single");
      }
      case Terrain::ladder:
        // The top is tested first, so a ladder one cell high gets the top piece.
        return role(n != t ? "ladder_top" : s != t ? "ladder_bottom" : "ladder");
      case Terrain::spikes: {
        // Spikes point away from what holds them; a bed of them points up.
        const Terrain below = at(c, r + 1, Terrain::ground);
        // Support is looked for below, then above, left and right. Below the last row counts as
        // ground, while past the other edges the neighbour reads as spikes, which have no full
        // face and hold nothing.
        if ((faces(below) & kFaceN) || below == Terrain::plank || below == t)
          return role("spikes_up");
        if (faces(n) & kFaceS) return role("spikes_down");
        if (faces(w) & kFaceE) return role("spikes_right");
        if (faces(e) & kFaceW) return role("spikes_left");
        return role("spikes_up");
      }
      case Terrain::water:
        // The surface piece is left out under more water, under deep water and under a full
        // ceiling, where no surface could show.
        return role(n == t || n == Terrain::deep || (faces(n) & kFaceS) ? "water" : "water_top");
      case Terrain::deep:
        if (n == Terrain::water) return role("deep_under");
        return role(n == t || (faces(n) & kFaceS) ? "deep" : "deep_top");
      case Terrain::sand:
        return role(n == t || (faces(n) & kFaceS) ? "sand" : "sand_top");
      case Terrain::hazard:
        return role(n == t || (faces(n) & kFaceS) ? "hazard" : "hazard_top");
      case Terrain::belt_left:
      case Terrain::belt_right: {
        const std::string base = t == Terrain::belt_left ? "belt_left" : "belt_right";
        // The comparison is with the exact direction, so a left belt beside a right belt ends
        // there. A belt of a single cell has neither end and takes the plain piece.
        if (w != t && e == t) return role(base + "_l");
        if (e != t && w == t) return role(base + "_r");
        return role(base);
      }
    }
    return -1;
  }

  int blob(int c, int r, Terrain t) const {
    const Family self = family(t);
    const Material m = self == Family::ground ? Material::ground : Material::rock;
    const std::string name(material_name(m));
    unsigned mask = 0;
    for (const Step& s : kSteps) {
      const int nc = c + s.dc, nr = r + s.dr;
      const bool outside = nc < 0 || nr < 0 || nc >= layer_.width || nr >= layer_.height;
      // Cells beyond the room count as joined, so ground and rock show no outline along the room's
      // edge.
      if (outside || joins(self, at(nc, nr, t), s)) mask |= s.bit;
    }
    // Under a slope of its own kind, the slope's surface runs on into the cell.
    const Terrain above = at(c, r - 1, t);
    // The under-slope piece needs both sides and the bottom joined; the corners may be open.
    const bool closed = (mask & (kE | kS | kW)) == (kE | kS | kW);
    if (closed && family(above) == self) {
      const char* under = nullptr;
      switch (above) {
        case Terrain::slope_right:
          under = "under_1x1_right";
          break;
        case Terrain::slope_left:
          under = "under_1x1_left";
          break;
        case Terrain::steep_right:
          under = "under_2x1_right";
          break;
        case Terrain::steep_left:
          under = "under_2x1_left";
          break;
        case Terrain::slide_right:
          under = "under_slide_right";
          break;
        case Terrain::slide_left:
          under = "under_slide_left";
          break;
        default:
          break;
      }
      // When the piece has not been drawn, the cell goes on to the ordinary choice below.
      if (under && has(under)) return role(under);
    }
    const unsigned reduced = reduce(mask);
    const unsigned h = mix(c, r, variety_);
    // Five in eight fills and six in eight tops plain, the rest one of the variants.
    const int pick = static_cast<int>(h % 8);
    // The picks 5, 6 and 7 ask for _alt1 to _alt3 in a fill, and 6 and 7 for _N_alt1 and _N_alt2
    // in a top. An undrawn variant falls back to the plain tile.
    if (reduced == 0xFF) {
      if (pick >= 5 && has(name + "_alt" + std::to_string(pick - 4)))
        return role(name + "_alt" + std::to_string(pick - 4));
    } else if (reduced == (kE | kSE | kS | kSW | kW)) {
      if (pick >= 6 && has(name + "_N_alt" + std::to_string(pick - 5)))
        return role(name + "_N_alt" + std::to_string(pick - 5));
    }
    return blob_tile(m, mask);
  }

  const TerrainGrid& layer_;
  const TerrainGrid* under_;
  const DrawnRole& drawn_;
  unsigned variety_;
};

}  // namespace

// The switch names each terrain and has no default. A terrain added to the enum must be added here
// too, or the sketch checks will refuse its character.
bool is_terrain(char c) {
  switch (static_cast<Terrain>(c)) {
    case Terrain::air:
    case Terrain::ground:
    case Terrain::rock:
    case Terrain::slope_right:
    case Terrain::slope_left:
    case Terrain::steep_right:
    case Terrain::steep_left:
    case Terrain::slide_right:
    case Terrain::slide_left:
    case Terrain::plank:
    case Terrain::ladder:
    case Terrain::spikes:
    case Terrain::water:
    case Terrain::deep:
    case Terrain::sand:
    case Terrain::belt_left:
    case Terrain::belt_right:
    case Terrain::hazard:
      return true;
  }
  return false;
}

std::vector<int> autotile(const TerrainGrid& layer, const TerrainGrid* under,
                          const DrawnRole& drawn, unsigned variety) {
  return Tiler(layer, under, drawn, variety).run();
}

}  // namespace sketch
