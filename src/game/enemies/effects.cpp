#include "game/enemies/effects.hpp"

#include "game/core/sound_names.hpp"

namespace gemlash {

obj_splash::obj_splash() { sprite_index = engine::sprite("sp_splash"); }

void obj_splash::create() {
  image_speed = 0.5;
  if (insideView()) PlaySound(sound_named("sd_splash"), 1, 0);
}

obj_visual_effect* create_visual_effect(Object& creator, Sprite sprite, double x, double y,
                                        int depth, double xscale) {
  auto* fx = creator.instance_create_depth<obj_visual_effect>(x, y, depth);
  fx->sprite_index = sprite;
  // The sprite's own speed, as drawn: dust plays out at the pace its art sets.
  if (const engine::SpriteData* s = fx->sprite_data()) fx->image_speed = s->speed;
  fx->image_xscale = xscale;
  return fx;
}

}  // namespace gemlash
