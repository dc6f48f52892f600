#pragma once
// The whip's reach during the frames of the attack that lash out. The hero
// makes one per step at its own position and facing; it is gone after that
// step's late step, so the enemies and anchors that step after the hero see it
// exactly once.
#include "game/core/object.hpp"

namespace gemlash {

class obj_whip_mask : public Object {
  GEM_KIND(obj_whip_mask, Object)
 public:
  obj_whip_mask() {
    sprite_index = engine::sprite("sp_whip_mask");
    visible = false;
  }
  void late_step() override { instance_destroy(); }
};

}  // namespace gemlash
