#pragma once
// A potion stands where the room puts it; touching it restores full health.
#include "game/core/object.hpp"

namespace gemlash {

class obj_potion : public Object {
  GEM_KIND(obj_potion, Object)
 public:
  static constexpr double kFullHealth = 5;
  obj_potion() { sprite_index = engine::sprite("sp_potion"); }
  void step() override;
};

}  // namespace gemlash
