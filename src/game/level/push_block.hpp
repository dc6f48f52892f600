#pragma once
// The push block: a crate the hero shoves along. A hero walking into it hands
// it its vx (player_collisions); the crate slides by that speed one pixel at a
// time, stopping at walls and at anyone in its way, and keeps sliding by the
// hero's vx while the hero walks on behind it, so the two go together at
// walking speed. It falls under gravity onto solids and one-way platforms.
#include "game/level/terrain.hpp"

namespace gemlash {

class oPushBlock : public oParSolid {
  GEM_KIND(oPushBlock, oParSolid)
 public:
  static constexpr double kGrav = 1, kFall = 8;

  double vx = 0, vy = 0;
  GEM_FIELDS(vx, vy)

  oPushBlock();
  void step() override;

 private:
  bool blocked(double px, double py) const;
  void fall();
  void slide();
};

}  // namespace gemlash
