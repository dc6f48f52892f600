#pragma once
// Collision on the pixel grid. An instance covers a room pixel when the
// pixel's centre falls inside its mask (the sprite's bounding box, or its
// precise opaque pixels), transformed by origin, scale, mirroring and angle.
// Two instances overlap when some pixel is covered by both. The same rule
// serves whole and fractional positions.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "engine/kind.hpp"

namespace engine {

class Instance;

struct Shape {
  const SpriteData* mask = nullptr;
  double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
};

// Covered pixels, both ends included; empty when i0 > i1 or j0 > j1.
struct PixelBox {
  int i0 = 0, i1 = -1, j0 = 0, j1 = -1;
  bool empty() const { return i0 > i1 || j0 > j1; }
};

// A shape with its covered box worked out once; `simple` when the mask is an
// unrotated box, so that covering the box is covering the mask.
struct Body {
  Shape shape;
  PixelBox box;
  bool simple = false;
  bool empty() const { return !shape.mask || box.empty(); }
};

Shape shape_of(const Instance& inst, double x, double y);
PixelBox pixel_box(const Shape& s);
Body body_of(const Instance& inst, double x, double y);
bool covers(const Shape& s, int i, int j);
bool bodies_overlap(const Body& a, const Body& b);
bool body_in_rect(const Body& b, const PixelBox& rect);
inline bool shapes_overlap(const Shape& a, const Shape& b);

// Spatial index for instances of static kinds: fixed cells of 64 pixels; a
// query costs the same in a room of 50 or 5,000 solid tiles. Instances of one
// kind with the same body (copies stacked on one spot) share one entry, so a
// query meets a pile of a thousand copies as one entry, not a thousand.
class StaticGrid {
 public:
  struct Entry {
    Body body;
    KindId kind;
    Instance* first = nullptr;    // the oldest member; null once the entry is free
    std::vector<Instance*> more;  // the other members of a pile, by id
  };
  void reset(int room_width, int room_height);
  // New static instances join at the next query, once their creator has set
  // their sprite, position and scale.
  void add_later(Instance* inst) { pending_.push_back(inst); }
  void insert(Instance* inst);
  void remove(Instance* inst);
  void insert_pending();
  // Calls f(entry) once for each entry whose cells meet the box and whose box
  // meets it, until f returns true.
  template <class F>
  void query(const PixelBox& box, F&& f);
  std::size_t size() const { return count_; }

 private:
  static constexpr int kCell = 64;
  int cell_x(int px) const {
    const int c = px < 0 ? 0 : px / kCell;
    return c >= cols_ ? cols_ - 1 : c;
  }
  int cell_y(int py) const {
    const int c = py < 0 ? 0 : py / kCell;
    return c >= rows_ ? rows_ - 1 : c;
  }
  // What makes two bodies the same: their kind, mask and box, and for masks
  // that are not plain boxes the whole placement.
  struct Key {
    KindId kind;
    const SpriteData* mask;
    PixelBox box;
    double x, y, xscale, yscale, angle;
    bool operator==(const Key& o) const;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  static Key key_of(const Body& b, KindId kind);
  int cols_ = 1, rows_ = 1;
  // What a cell holds of an entry: enough to pass over it without looking it up.
  struct Item {
    PixelBox box;
    int cx0, cy0;  // first cell the entry lies in: where a query reports it
    int entry;
  };
  std::vector<std::vector<Item>> cells_;  // oldest entry first
  std::vector<Entry> entries_;
  std::vector<int> free_;  // entries to reuse
  std::unordered_map<Key, int, KeyHash> by_key_;
  std::vector<Instance*> pending_;
  std::size_t count_ = 0;
  friend class Game;
};

inline bool shapes_overlap(const Shape& a, const Shape& b) {
  Body ba{a, pixel_box(a), false}, bb{b, pixel_box(b), false};
  return bodies_overlap(ba, bb);
}

}  // namespace engine
