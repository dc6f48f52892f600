#include "engine/math.hpp"
#include "game/core/object.hpp"

namespace gemlash {

double Object::sprite_get_xcenter() const {
  const engine::SpriteData* s = sprite_data();
  if (!s) return engine::round_half_up(x);
  return engine::round_half_up(x - s->xorigin + s->width * image_xscale / 2);
}

double Object::sprite_get_ycenter() const {
  const engine::SpriteData* s = sprite_data();
  if (!s) return engine::round_half_up(y);
  return engine::round_half_up(y - s->yorigin + s->height * image_yscale / 2);
}

bool Object::insideView() const {
  const double cx = sprite_get_xcenter(), cy = sprite_get_ycenter();
  return cx >= global.viewX && cx <= global.viewX + global.viewWidth && cy >= global.viewY &&
         cy <= global.viewY + global.viewHeight;
}

}  // namespace gemlash
