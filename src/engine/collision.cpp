#include "engine/collision.hpp"

#include <algorithm>
#include <cmath>

#include "engine/instance.hpp"
#include "engine/math.hpp"

namespace engine {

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

// ceil without a library call, for room coordinates (well inside int range).
inline int ceil_int(double v) {
  const int i = static_cast<int>(v);
  return i + (v > i ? 1 : 0);
}

// First and last pixel whose centre lies in [lo, hi).
inline void centre_range(double lo, double hi, int& a, int& b) {
  a = ceil_int(lo - 0.5);
  b = ceil_int(hi - 0.5) - 1;
}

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
  double x0 = std::min(lx, rx), x1 = std::max(lx, rx), y0 = std::min(ty, by), y1 = std::max(ty, by);
  if (rotated(s)) {
    const double c = dcos(s.angle), sn = dsin(s.angle);
    const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    double a = 1e300, b = -1e300, u = 1e300, v = -1e300;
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
  double dx = i + 0.5 - s.x, dy = j + 0.5 - s.y;
  if (rotated(s)) {
    const double c = dcos(s.angle), sn = dsin(s.angle);
    const double rx = dx * c - dy * sn, ry = dx * sn + dy * c;
    dx = rx, dy = ry;
  }
  const double u = dx / s.xscale + s.mask->xorigin, v = dy / s.yscale + s.mask->yorigin;
  return s.mask->mask_at(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)));
}

namespace {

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
  if (std::fabs(s.xscale) < 1) {
    for (int j = box.j0; j <= box.j1; ++j)
      for (int i = box.i0; i <= box.i1; ++i)
        if (covers(s, i, j)) return true;
    return false;
  }
  double ua = (box.i0 + 0.5 - s.x) / s.xscale + m.xorigin;
  double ub = (box.i1 + 0.5 - s.x) / s.xscale + m.xorigin;
  if (ua > ub) std::swap(ua, ub);
  const int u0 = static_cast<int>(std::floor(ua)), u1 = static_cast<int>(std::floor(ub));
  for (int j = box.j0; j <= box.j1; ++j) {
    const int v = static_cast<int>(std::floor((j + 0.5 - s.y) / s.yscale + m.yorigin));
    if (m.mask_count(v, u0, u1 + 1) > 0) return true;
  }
  return false;
}

PixelBox intersect(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.i0, b.i0), std::min(a.i1, b.i1), std::max(a.j0, b.j0), std::min(a.j1, b.j1)};
}

}  // namespace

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
  for (Instance* i : pending_)
    if (i->exists()) insert(i);
  pending_.clear();
}

void StaticGrid::reset(int room_width, int room_height) {
  pending_.clear();
  cols_ = std::max(1, (room_width + kCell - 1) / kCell);
  rows_ = std::max(1, (room_height + kCell - 1) / kCell);
  cells_.assign(static_cast<std::size_t>(cols_) * rows_, {});
  count_ = 0;
}

void StaticGrid::insert(Instance* inst) {
  const Body b = body_of(*inst, inst->x, inst->y);
  if (b.empty()) return;
  const int cx0 = cell_x(b.box.i0), cy0 = cell_y(b.box.j0);
  for (int cy = cy0; cy <= cell_y(b.box.j1); ++cy)
    for (int cx = cx0; cx <= cell_x(b.box.i1); ++cx)
      cells_[static_cast<std::size_t>(cy) * cols_ + cx].push_back({inst, b, cx0, cy0});
  ++count_;
}

void StaticGrid::remove(Instance* inst) {
  if (auto it = std::find(pending_.begin(), pending_.end(), inst); it != pending_.end()) {
    pending_.erase(it);
    return;
  }
  // Static instances never move, so their cells are the ones they went into.
  const Body b = body_of(*inst, inst->x, inst->y);
  if (b.empty()) return;
  for (int cy = cell_y(b.box.j0); cy <= cell_y(b.box.j1); ++cy)
    for (int cx = cell_x(b.box.i0); cx <= cell_x(b.box.i1); ++cx) {
      auto& cell = cells_[static_cast<std::size_t>(cy) * cols_ + cx];
      std::erase_if(cell, [inst](const Entry& e) { return e.inst == inst; });
    }
  --count_;
}

}  // namespace engine
