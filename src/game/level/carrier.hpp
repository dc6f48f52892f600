#pragma once
// What every carrier shares: the chain platform, the falling trunk and the
// path followers move by whole pixels and take along whatever stands on them.
// Riders are the hero, the enemies (oParEntity) and gems.
//
// A carrier gathers its speed in sub-pixel remainders and moves one pixel at a
// time. Before each pixel it moves its riders: those standing on it go along
// unless a solid (other than the carrier) is in their way, and the hero and
// enemies it would run into are pushed ahead the same way. One of them that
// cannot make way holds the carrier back for the rest of the step, and then no
// rider moves for that pixel either, so a rider is never pushed into a wall or
// swallowed by the carrier, nor carried while it stands. Gems never hold it
// back: one in its way is passed by and stays where it lies, not taken along
// until it is clear of the carrier (a trunk falling through a gem hanging in
// the air does not bring it down on its top).
#include <vector>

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
  // the carrier's way. A carrier that pushes aside (the trunk, which cannot
  // turn back) shoves a rider under it whose middle is beside it out of its
  // column rather than wait on his shoulder.
  bool vertical_pixel(Object& carrier, int s, bool pushes_aside = false);
  bool horizontal_pixel(Object& carrier, int s);
  // The one-way carry of follow_path_4: only the hero, only standing on top
  // and not rising, moved (dx, dy) unless a solid is there; then the carrier.
  static void hero_only_pixel(Object& carrier, int dx, int dy);

 private:
  // The riders near the carrier it may move (dx: its next pixel sideways, or
  // 0), less the gems it is passing by.
  std::vector<Object*> riders(const Object& carrier, int dx);
  std::vector<engine::InstanceId> passing_;  // gems in it or just out of it
};

}  // namespace gemlash
