/*
 * Decides collisions by pixel centres: a shape covers a room pixel when that pixel's centre,
 * carried back into sprite coordinates, lands on the mask. A body pairs a shape with the pixel box
 * around it; overlap tests intersect the boxes first and look at masks only where boxes cannot
 * settle it. The static grid files unmoving instances by the cells their boxes touch, with
 * identical bodies sharing one entry.
 */
#include "engine/collision.hpp"

#include <algorithm>
#include <cmath>

#include "engine/instance.hpp"
#include "engine/math.hpp"

namespace engine {

// The position is a parameter, so a place can be tested without moving the instance. A mask with
// an empty box becomes null here, which leaves later code a single case to check.
Shape shape_of(const Instance& inst, double x, double y) {
  Shape s;
  Sprite m = inst.mask_index ? inst.mask_index : inst.sprite_index;
  s.mask = sprite_info(m);
  if (s.mask && !s.mask->has_mask()) s.mask = nullptr;
  s.x = x, s.y = y, s.xscale = inst.image_xscale, s.yscale = inst.image_yscale;
  s.angle = inst.image_angle;
  return s;
}

namespace {

// ceil without a library call, for room coordinates (held within kPixelFar).
inline int ceil_int(double v) {
  const int i = to_pixel(v);
  // The step up is held back at kPixelFar so the result stays within the limit.
  return i + (v > i && i < kPixelFar ? 1 : 0);
}

// First and last pixel whose centre lies in [lo, hi).
inline void centre_range(double lo, double hi, int& a, int& b) {
  // Pixel i has its centre at i + 0.5, so [2, 5) gives 2..4. A span that holds no centre, such as
  // [2.6, 3.4), gives 3..2, an empty range.
  a = ceil_int(lo - 0.5);
  b = ceil_int(hi - 0.5) - 1;
}

// Whole turns count as unrotated, which keeps them on the faster paths.
inline bool rotated(const Shape& s) { return s.angle != 0 && std::fmod(s.angle, 360.0) != 0.0; }

}  // namespace

PixelBox pixel_box(const Shape& s) {
  PixelBox p;
  if (!s.mask || s.xscale == 0 || s.yscale == 0) return p;
  const SpriteData& m = *s.mask;
  const double lx = (m.bbox_left - m.xorigin) * s.xscale,
               rx = (m.bbox_right - m.xorigin) * s.xscale;
  const double ty = (m.bbox_top - m.yorigin) * s.yscale,
               by = (m.bbox_bottom - m.yorigin) * s.yscale;
  // A negative scale swaps the edges, hence the min and max. With a box of 0..16, origin 8 and
  // scale 1 at x = 100, the span is [92, 108) and the pixels 92..107.
  double x0 = std::min(lx, rx), x1 = std::max(lx, rx), y0 = std::min(ty, by), y1 = std::max(ty, by);
  if (rotated(s)) {
    const double c = dcos(s.angle), sn = dsin(s.angle);
    const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    double a = 1e300, b = -1e300, u = 1e300, v = -1e300;
    // When turned, the result is the upright box around the four corners, so it can include pixels
    // the shape does not cover.
    for (int k = 0; k < 4; ++k) {
      const double rx2 = xs[k] * c + ys[k] * sn, ry2 = -xs[k] * sn + ys[k] * c;
      a = std::min(a, rx2), b = std::max(b, rx2), u = std::min(u, ry2), v = std::max(v, ry2);
    }
    x0 = a, x1 = b, y0 = u, y1 = v;
  }
  centre_range(s.x + x0, s.x + x1, p.i0, p.i1);
  centre_range(s.y + y0, s.y + y1, p.j0, p.j1);
  return p;
}

bool covers(const Shape& s, int i, int j) {
  if (!s.mask || s.xscale == 0 || s.yscale == 0) return false;
  // Undoes the placement in reverse: position, then rotation, then scale, then origin. The
  // rotation must stay the inverse of the one in pixel_box, or the box would no longer enclose the
  // covered pixels.
  double dx = i + 0.5 - s.x, dy = j + 0.5 - s.y;
  if (rotated(s)) {
    const double c = dcos(s.angle), sn = dsin(s.angle);
    const double rx = dx * c - dy * sn, ry = dx * sn + dy * c;
    dx = rx, dy = ry;
  }
  const double u = dx / s.xscale + s.mask->xorigin, v = dy / s.yscale + s.mask->yorigin;
  // Floor, not truncation: -0.5 has to become -1, outside the mask, rather than pixel 0.
  return s.mask->mask_at(to_pixel(std::floor(u)), to_pixel(std::floor(v)));
}

namespace {

// Such a shape fills its whole pixel box, so the box test alone is exact.
bool simple_box(const Shape& s) { return s.mask->mask == MaskKind::box && !rotated(s); }

}  // namespace

Body body_of(const Instance& inst, double x, double y) {
  Body b;
  b.shape = shape_of(inst, x, y);
  if (!b.shape.mask) return b;
  b.box = pixel_box(b.shape);
  b.simple = simple_box(b.shape);
  return b;
}

namespace {

// Does the unrotated precise shape s cover any pixel of the box?
bool precise_hits_box(const Shape& s, const PixelBox& box) {
  const SpriteData& m = *s.mask;
  // Below scale 1 neighbouring centres jump over mask columns (at 0.5 they land on every second
  // one), and a run count could include a pixel no centre touches. Each centre is tested instead.
  if (std::fabs(s.xscale) < 1) {
    for (int j = box.j0; j <= box.j1; ++j)
      for (int i = box.i0; i <= box.i1; ++i)
        if (covers(s, i, j)) return true;
    return false;
  }
  double ua = (box.i0 + 0.5 - s.x) / s.xscale + m.xorigin;
  double ub = (box.i1 + 0.5 - s.x) / s.xscale + m.xorigin;
  // A mirrored shape maps the left end to the higher column. Unmirrored at scale 2, x = 100 and
  // origin 0, pixels 100..103 give 0.25 and 1.75, so columns 0 and 1 are counted.
  if (ua > ub) std::swap(ua, ub);
  const int u0 = to_pixel(std::floor(ua)), u1 = to_pixel(std::floor(ub));
  for (int j = box.j0; j <= box.j1; ++j) {
    const int v = to_pixel(std::floor((j + 0.5 - s.y) / s.yscale + m.yorigin));
    if (m.mask_count(v, u0, u1 + 1) > 0) return true;
  }
  return false;
}

// Boxes that do not meet give a last pixel before the first, which the callers catch with empty().
PixelBox intersect(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.i0, b.i0), std::min(a.i1, b.i1), std::max(a.j0, b.j0), std::min(a.j1, b.j1)};
}

}  // namespace

// Goes from cheap to costly: two plain boxes need nothing more, a plain box against an unrotated
// mask is counted by rows, and the remaining pairs are tested pixel by pixel over the shared area.
bool bodies_overlap(const Body& a, const Body& b) {
  if (a.empty() || b.empty()) return false;
  const PixelBox both = intersect(a.box, b.box);
  if (both.empty()) return false;
  const bool sa = a.simple || simple_box(a.shape), sb = b.simple || simple_box(b.shape);
  if (sa && sb) return true;
  if (sa && !rotated(b.shape)) return precise_hits_box(b.shape, both);
  if (sb && !rotated(a.shape)) return precise_hits_box(a.shape, both);
  for (int j = both.j0; j <= both.j1; ++j)
    for (int i = both.i0; i <= both.i1; ++i)
      if (covers(a.shape, i, j) && covers(b.shape, i, j)) return true;
  return false;
}

// The rectangle acts as a plain box, so only the body's own mask can still decide.
bool body_in_rect(const Body& b, const PixelBox& rect) {
  if (b.empty()) return false;
  const PixelBox both = intersect(b.box, rect);
  if (both.empty()) return false;
  if (b.simple || simple_box(b.shape)) return true;
  if (!rotated(b.shape)) return precise_hits_box(b.shape, both);
  for (int j = both.j0; j <= both.j1; ++j)
    for (int i = both.i0; i <= both.i1; ++i)
      if (covers(b.shape, i, j)) return true;
  return false;
}

void StaticGrid::insert_pending() {
  // Swapped out first: an insert never adds to pending_, but keep it simple to reason about.
  std::vector<Instance*> pending;
  pending.swap(pending_);
  // An instance that stopped existing while it waited is dropped here and never reaches the cells.
  for (Instance* i : pending)
    if (i->exists()) insert(i);
}

void StaticGrid::reset(int room_width, int room_height) {
  pending_.clear();
  // Rounds up, so a room of kCell + 1 gets two columns, and even a zero size keeps one cell.
  cols_ = std::max(1, (room_width + kCell - 1) / kCell);
  rows_ = std::max(1, (room_height + kCell - 1) / kCell);
  cells_.assign(static_cast<std::size_t>(cols_) * rows_, {});
  entries_.clear();
  free_.clear();
  by_key_.clear();
  count_ = 0;
}

// The numbers are compared exactly; the kind takes part, so one entry never mixes kinds.
bool StaticGrid::Key::operator==(const Key& o) const {
  return kind == o.kind && mask == o.mask && box.i0 == o.box.i0 && box.i1 == o.box.i1 &&
         box.j0 == o.box.j0 && box.j1 == o.box.j1 && x == o.x && y == o.y && xscale == o.xscale &&
         yscale == o.yscale && angle == o.angle;
}

std::size_t StaticGrid::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>()(k.mask) ^ k.kind;
  for (double v : {k.x, k.y, k.xscale, k.yscale, k.angle})
    h = h * 1000003u ^ std::hash<double>()(v);
  for (int v : {k.box.i0, k.box.i1, k.box.j0, k.box.j1}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

StaticGrid::Key StaticGrid::key_of(const Body& b, KindId kind) {
  Key k{kind, b.shape.mask, b.box, 0, 0, 0, 0, 0};
  // A plain box covers exactly its pixel box, wherever inside a pixel it lies.
  if (!b.simple)
    k.x = b.shape.x, k.y = b.shape.y, k.xscale = b.shape.xscale, k.yscale = b.shape.yscale,
    k.angle = b.shape.angle;
  return k;
}

void StaticGrid::insert(Instance* inst) {
  const Body b = body_of(*inst, inst->x, inst->y);
  // An instance without a body is neither filed nor counted, and remove() leaves by the same test.
  if (b.empty()) return;
  ++count_;
  const Key key = key_of(b, inst->kind());
  if (auto it = by_key_.find(key); it != by_key_.end()) {
    // Ids only grow, so the members stay in id order.
    entries_[it->second].more.push_back(inst);
    return;
  }
  int index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<int>(entries_.size());
    entries_.emplace_back();
  }
  // Taken only after emplace_back, which may move the entries. Cells refer to entries by index for
  // the same reason.
  Entry& e = entries_[index];
  e.body = b, e.kind = inst->kind(), e.first = inst;
  e.more.clear();
  by_key_.emplace(key, index);
  const int cx0 = cell_x(b.box.i0), cy0 = cell_y(b.box.j0);
  for (int cy = cy0; cy <= cell_y(b.box.j1); ++cy)
    for (int cx = cx0; cx <= cell_x(b.box.i1); ++cx)
      cells_[static_cast<std::size_t>(cy) * cols_ + cx].push_back({b.box, cx0, cy0, index});
}

// Finds the entry by computing the key afresh, so position, scale, angle, mask and kind must still
// be those of the insert; otherwise nothing is found and nothing is removed.
void StaticGrid::remove(Instance* inst) {
  if (auto it = std::find(pending_.begin(), pending_.end(), inst); it != pending_.end()) {
    pending_.erase(it);
    return;
  }
  // Static instances never move, so their body is the one they went in with.
  const Body b = body_of(*inst, inst->x, inst->y);
  if (b.empty()) return;
  const auto found = by_key_.find(key_of(b, inst->kind()));
  if (found == by_key_.end()) return;
  const int index = found->second;
  Entry& e = entries_[index];
  if (e.first == inst) {
    --count_;
    if (!e.more.empty()) {
      // The next member takes the lead. The body is identical, so the cells and the key stay as
      // they are.
      e.first = e.more.front();
      e.more.erase(e.more.begin());
      return;
    }
  } else {
    const auto m = std::find(e.more.begin(), e.more.end(), inst);
    if (m != e.more.end()) e.more.erase(m), --count_;
    return;
  }
  // The last member has gone. This must walk the same cells as insert did, because the erase
  // relies on finding the item in each; only then is the slot offered for reuse.
  e.first = nullptr;
  for (int cy = cell_y(b.box.j0); cy <= cell_y(b.box.j1); ++cy)
    for (int cx = cell_x(b.box.i0); cx <= cell_x(b.box.i1); ++cx) {
      auto& cell = cells_[static_cast<std::size_t>(cy) * cols_ + cx];
      cell.erase(std::find_if(cell.begin(), cell.end(),
                              [index](const Item& i) { return i.entry == index; }));
    }
  by_key_.erase(found);
  free_.push_back(index);
}

}  // namespace engine
