#pragma once
// Numeric rules shared by the whole game.
//
// Rounding: an exact half always rounds up, toward +infinity (floor(v + 0.5)).
// This rule is translation invariant: a camera or carrier behaves the same at
// x = 5 as at x = 5005, and on both sides of 0 (shakes can push the view past
// the room's edge).
//
// Pixel stepping: a speed v moves |v| rounded by the same rule, one pixel at a
// time; 0.5 px/step moves one pixel, 0.25 none, 2.5 three. A slow walker
// therefore still moves, and mirrored motion takes the same number of steps.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

inline double round_half_up(double v) { return std::floor(v + 0.5); }

// How far from the origin a coordinate may lie for the integer code paths
// (collision boxes, cells, frames): 500 times the largest room. A position
// beyond it, or one that is not a number at all (a fault in gameplay, a wild
// setting in a room), is held at the edge, so a conversion to int is always
// defined and differences of two such pixels never overflow.
inline constexpr double kPixelFar = 536870912.0;  // 2^29

// v truncated toward zero to a whole pixel, held within +-kPixelFar; NaN is 0.
inline int to_pixel(double v) {
  if (v != v) return 0;
  return static_cast<int>(std::clamp(v, -kPixelFar, kPixelFar));
}

// The whole pixels of a surface made for a size given in room pixels (the
// world view may be 345.6 wide): at least one.
inline int surface_pixels(double v) { return std::max(1, to_pixel(round_half_up(v))); }

// The most one-pixel moves a step can take: far beyond any speed in the game,
// and short enough that a wild speed cannot stall a step.
inline constexpr int kMaxPixelSteps = 4096;

// Number of one-pixel moves a speed gives this step.
inline int pixel_steps(double v) {
  const double n = round_half_up(std::fabs(v));
  return n != n ? 0 : static_cast<int>(std::min(n, static_cast<double>(kMaxPixelSteps)));
}

inline double sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

inline double degtorad(double d) { return d * std::numbers::pi / 180.0; }
inline double radtodeg(double r) { return r * 180.0 / std::numbers::pi; }

// Angles in degrees, counterclockwise, with y growing downward on screen.
inline double lengthdir_x(double len, double dir) { return len * std::cos(degtorad(dir)); }
inline double lengthdir_y(double len, double dir) { return -len * std::sin(degtorad(dir)); }
inline double point_direction(double x1, double y1, double x2, double y2) {
  double d = radtodeg(std::atan2(-(y2 - y1), x2 - x1));
  return d < 0 ? d + 360.0 : d;
}
inline double point_distance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}
inline double dcos(double d) { return std::cos(degtorad(d)); }
inline double dsin(double d) { return std::sin(degtorad(d)); }

inline double clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace engine
