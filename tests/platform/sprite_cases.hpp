#pragma once
// A small asymmetric sprite and the placements every drawing backend must get
// exactly right, checked against a reference model that undoes the placement
// for each target pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/math.hpp"
#include "engine/render.hpp"
#include "sdl_test_support.hpp"

namespace sdltest {

inline constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kWhite{255, 255, 255, 255}, kClear{0, 0, 0, 0}, kBlack{0, 0, 0, 255},
    kGrey{60, 60, 60, 255};

// 3 x 2, every pixel different and one hole, so any mirror, turn or offset
// shows: red green blue / yellow (hole) white.
inline const std::vector<Rgba> kSpritePixels = {kRed, kGreen, kBlue, kYellow, kClear, kWhite};

inline int sprite_image() {
  static const int image = engine::Assets::get().add_image(picture(3, 2, kSpritePixels));
  return image;
}

inline engine::SurfaceId grey_target(engine::Renderer& r, int w, int h) {
  const engine::SurfaceId s = r.create_surface(w, h);
  r.set_target(s);
  r.clear({60, 60, 60}, 1);
  return s;
}

inline engine::Image read(engine::Renderer& r, engine::SurfaceId s) {
  engine::Image img;
  EXPECT_TRUE(r.read_pixels(s, img));
  return img;
}

struct Placement {
  const char* name;
  double x, y, ox, oy, xscale, yscale, angle;
  double sx = 0, sw = 3;  // source columns drawn
};

inline void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

// Which sprite pixel covers the centre of target pixel (px, py); nullopt
// outside the source rectangle.
inline std::optional<Rgba> reference(const Placement& p, int px, int py) {
  const double tx = px + 0.5 - p.x, ty = py + 0.5 - p.y;
  const double ca = engine::dcos(p.angle), sa = engine::dsin(p.angle);
  const double lx = tx * ca - ty * sa, ly = tx * sa + ty * ca;
  const double u = p.ox + lx / p.xscale, v = p.oy + ly / p.yscale;
  if (u < 0 || v < 0 || u >= p.sw || v >= 2) return std::nullopt;
  return kSpritePixels[static_cast<int>(std::floor(v)) * 3 + static_cast<int>(p.sx) +
                       static_cast<int>(std::floor(u))];
}

inline const Placement kPlacements[] = {
    {"plain", 5, 4, 0, 0, 1, 1, 0},
    {"pivot_inside", 5, 4, 1, 1, 1, 1, 0},
    {"mirrored", 6, 4, 1, 0, -1, 1, 0},
    {"upside_down", 5, 6, 0, 1, 1, -1, 0},
    {"scaled_2", 4, 3, 1, 1, 2, 2, 0},
    {"scaled_3_by_2", 2, 2, 0, 0, 3, 2, 0},
    {"mirrored_scaled_2", 9, 5, 0, 0, -2, 2, 0},
    {"turned_90", 8, 8, 1, 1, 1, 1, 90},
    {"turned_180", 8, 8, 1, 1, 1, 1, 180},
    {"turned_270", 8, 8, 1, 1, 1, 1, 270},
    {"turned_90_mirrored", 8, 8, 1, 1, -1, 1, 90},
    {"turned_90_scaled_2", 8, 8, 1, 1, 2, 2, 90},
    {"part_of_the_sprite", 5, 4, 0, 0, 1, 1, 0, 1, 2},
};

// Draws the sprite on grey as placed and checks every pixel of a 16 x 16
// target: normal drawing shows the sprite's pixels, subtraction erases where
// the sprite is opaque; the hole and everything around stay grey.
inline void expect_placed(engine::Renderer& r, const Placement& p, engine::BlendMode blend) {
  const engine::SurfaceId s = grey_target(r, 16, 16);
  engine::ImageDraw d;
  d.image = sprite_image();
  d.sx = p.sx, d.sw = p.sw, d.sh = 2;
  d.x = p.x, d.y = p.y, d.ox = p.ox, d.oy = p.oy;
  d.xscale = p.xscale, d.yscale = p.yscale, d.angle = p.angle;
  d.blend = blend;
  r.image(d);
  const engine::Image out = read(r, s);
  r.free_surface(s);
  int covered = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const std::optional<Rgba> src = reference(p, x, y);
      covered += src.has_value();
      Rgba want = kGrey;
      if (src && *src != kClear) want = blend == engine::BlendMode::subtract ? kClear : *src;
      EXPECT_EQ(pixel(out, x, y), want) << p.name << " at " << x << "," << y;
    }
  // The whole placed rectangle lies inside the target.
  EXPECT_EQ(covered, static_cast<int>(p.sw * 2 * std::fabs(p.xscale * p.yscale))) << p.name;
}

}  // namespace sdltest
