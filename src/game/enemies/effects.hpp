#pragma once
// Short-lived effects: the water splash and the generic dust or spark whose
// sprite its creator chooses. Both vanish at the end of their animation.
#include "game/core/object.hpp"

namespace gemlash {

class obj_splash : public Object {
  GEM_KIND(obj_splash, Object)
 public:
  obj_splash();
  void create() override;
  void animation_end() override { instance_destroy(); }
};

class obj_visual_effect : public Object {
  GEM_KIND(obj_visual_effect, Object)
 public:
  void animation_end() override { instance_destroy(); }
};

// Creates a visual effect showing `sprite` at its own animation speed.
obj_visual_effect* create_visual_effect(Object& creator, Sprite sprite, double x, double y,
                                        int depth, double xscale = 1);

}  // namespace gemlash
