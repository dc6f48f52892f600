#include "engine/math.hpp"
#include "game/core/object.hpp"

namespace gemlash {

// The centre of the sprite as drawn. A mirrored sprite turns about its
// origin, so the origin offset is scaled too: a sprite with its origin in the
// middle has its centre at x whichever way it faces.
double Object::sprite_get_xcenter() const {
  const engine::SpriteData* s = sprite_data();
  if (!s) return engine::round_half_up(x);
  return engine::round_half_up(x + (s->width / 2.0 - s->xorigin) * image_xscale);
}

double Object::sprite_get_ycenter() const {
  const engine::SpriteData* s = sprite_data();
  if (!s) return engine::round_half_up(y);
  return engine::round_half_up(y + (s->height / 2.0 - s->yorigin) * image_yscale);
}

bool Object::insideView() const {
  const double cx = sprite_get_xcenter(), cy = sprite_get_ycenter();
  return cx >= global.viewX && cx <= global.viewX + global.viewWidth && cy >= global.viewY &&
         cy <= global.viewY + global.viewHeight;
}

}  // namespace gemlash
