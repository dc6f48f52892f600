/*
 * Each maker step adds flakes at random x above the view. A flake gets its velocity once, in
 * create, and its step only tests whether it has passed the room's bottom edge.
 */
#include "game/presentation/snow.hpp"

namespace gemlash {

void obj_snow_maker::step() {
  const double reach = game().view().width + kReachRight;
  for (int i = 0; i < kPerStep; ++i)
    instance_create<obj_snow>(global.viewX + engine::random_range(0, reach), global.viewY - kAbove);
}

obj_snow::obj_snow() {
  sprite_index = engine::sprite("sp_snow");
  depth = kDepth;
}

void obj_snow::create() {
  image_alpha = kAlpha;
  image_speed = 0;
  // A flake of its own shape, chosen without drawing on the random numbers.
  if (const int n = image_number(); n > 0) image_index = static_cast<double>(id() % n);
  // At 225 degrees a speed of 3 to 4 moves a flake about 2.1 to 2.8 pixels left and as many down
  // each step.
  motion_set(kDirection, kSpeed + engine::random_range(0, 1));
}

void obj_snow::step() {
  if (y > game().room_height()) instance_destroy();
}

void register_snow_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_snow_maker>();
  k.add<obj_snow>();
}

}  // namespace gemlash
