#include "game/camera/obj_screenshake.hpp"

namespace gemlash {

void obj_screenshake::step() {
  // Not clamped: near the room's edge a shake may show past it for a step.
  global.viewX = engine::round_half_up(global.viewX + engine::random_range(-shake, shake));
  global.viewY = engine::round_half_up(global.viewY + engine::random_range(-shake, shake));
  shake *= kDecay;
  if (--steps_left_ == 0) instance_destroy();
}

}  // namespace gemlash
