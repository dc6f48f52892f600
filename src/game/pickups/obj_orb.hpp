#pragma once
// An orb falls where the room puts it, bounces once, rests, and vanishes when
// the hero touches it. It changes nothing else.
#include "game/core/object.hpp"

namespace gemlash {

class obj_orb : public Object {
  GEM_KIND(obj_orb, Object)
 public:
  static constexpr double kBounce = -4;
  static constexpr double kSpin = 0.5;

  double vx = 0, vy = 0;
  double vyMax = 8;
  double grav = 1;
  int bounce = 1;  // bounces left
  int onGround = 0;

  obj_orb() { sprite_index = engine::sprite("sp_orb"); }
  void create() override { image_speed = kSpin; }
  void step() override;
  GEM_FIELDS(vx, vy, vyMax, grav, bounce, onGround)
};

}  // namespace gemlash
