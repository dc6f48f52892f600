#pragma once
// What every carrier shares: the chain platform, the falling trunk and the
// path followers move by whole pixels and take along whatever stands on them.
// Riders are the hero, the enemies (oParEntity) and gems.
//
// A carrier gathers its speed in sub-pixel remainders and moves one pixel at a
// time. Before each pixel it moves its riders: those standing on it go along
// unless a solid (other than the carrier) is in their way, and those it would
// run into are pushed ahead the same way. A rider that cannot make way holds
// the carrier back for the rest of the step, and then no rider moves for that
// pixel either, so a rider is never pushed into a wall or swallowed by the
// carrier, nor carried while it stands.
#include "game/core/object.hpp"

namespace gemlash {

class Carrier {
 public:
  static constexpr int kDepth = 10;  // drawn behind the hero standing on it

  double vx = 0, vy = 0;  // the movement wanted this step, pixels per step
  double cx = 0, cy = 0;  // sub-pixel remainders

 protected:
  struct Move {
    int mx = 0, my = 0;  // whole pixels this step, signed
  };
  // Adds this step's speed to the remainders and takes out the whole pixels.
  Move accumulate();
  // Moves the carrier s (+1 or -1) pixels vertically or horizontally with its
  // riders; false, with nothing moved, when a rider that cannot make way is in
  // the carrier's way.
  static bool vertical_pixel(Object& carrier, int s);
  static bool horizontal_pixel(Object& carrier, int s);
  // The one-way carry of follow_path_4: only the hero, only standing on top
  // and not rising, moved (dx, dy) unless a solid is there; then the carrier.
  static void hero_only_pixel(Object& carrier, int dx, int dy);
};

}  // namespace gemlash
