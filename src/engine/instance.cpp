/*
 * Implements what an instance can ask or do about itself: motion, collision, sprite measures and
 * drawing. Searches by kind and destruction go through the Game found at construction, while tests
 * against one instance or point work directly on collision shapes. Positions passed in are only
 * tried out; x and y stay as they are.
 */
#include "engine/instance.hpp"

#include <cmath>

#include "engine/collision.hpp"
#include "engine/draw.hpp"
#include "engine/game.hpp"
#include "engine/math.hpp"

namespace engine {

// The game pointer may be null here. The fill marks each timer idle, as 0 would not.
Instance::Instance() : game_(Game::current_or_null()) { timer.fill(-1); }

// info_ starts out null, so this is valid only once the kind info has been set.
const std::string& Instance::kind_name() const { return info_->name; }

void Instance::instance_destroy() { game_->destroy(this); }

double Instance::speed() const { return std::hypot(hspeed, vspeed); }

// Motion is kept only as hspeed and vspeed, so a stopped instance forgets its heading:
// set_speed(3) from rest moves along direction 0.
double Instance::direction() const {
  if (hspeed == 0 && vspeed == 0) return 0;
  return point_direction(0, 0, hspeed, vspeed);
}

void Instance::motion_set(double dir, double spd) {
  hspeed = lengthdir_x(spd, dir);
  vspeed = lengthdir_y(spd, dir);
}

bool Instance::place_meeting(double px, double py, KindId k) const {
  return game_->overlap(*this, px, py, k);
}

// The other instance is tested where it stands now; a null, inactive or destroyed one, or the
// caller itself, never meets.
bool Instance::place_meeting(double px, double py, const Instance* other) const {
  if (!other || other == this || !other->active()) return false;
  return bodies_overlap(body_of(*this, px, py), body_of(*other, other->x, other->y));
}

Instance* Instance::instance_place(double px, double py, KindId k) const {
  return game_->first_overlap(*this, px, py, k);
}

std::vector<Instance*> Instance::instance_place_list(double px, double py, KindId k) const {
  return game_->overlaps(*this, px, py, k);
}

// Rounds down rather than toward zero, so -0.5 falls in pixel -1, not 0.
bool Instance::covers_point(double px, double py) const {
  return covers(shape_of(*this, x, y), to_pixel(std::floor(px)), to_pixel(std::floor(py)));
}

// Worked out afresh from the current position on each call. As both ends count, edges 10 and 17
// span 8 pixels.
int Instance::bbox_left() const { return pixel_box(shape_of(*this, x, y)).i0; }
int Instance::bbox_right() const { return pixel_box(shape_of(*this, x, y)).i1; }
int Instance::bbox_top() const { return pixel_box(shape_of(*this, x, y)).j0; }
int Instance::bbox_bottom() const { return pixel_box(shape_of(*this, x, y)).j1; }

// Gives 0 without sprite data, so check before dividing by it.
int Instance::image_number() const {
  const SpriteData* s = sprite_data();
  return s ? s->frames : 0;
}
int Instance::sprite_width() const {
  const SpriteData* s = sprite_data();
  return s ? s->width : 0;
}
int Instance::sprite_height() const {
  const SpriteData* s = sprite_data();
  return s ? s->height : 0;
}
int Instance::sprite_xoffset() const {
  const SpriteData* s = sprite_data();
  return s ? s->xorigin : 0;
}
int Instance::sprite_yoffset() const {
  const SpriteData* s = sprite_data();
  return s ? s->yorigin : 0;
}

// The default draw() calls this; a kind that overrides draw() must call it to still show its
// sprite.
void Instance::draw_self() {
  if (!sprite_index) return;
  draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                  image_blend, image_alpha);
}

}  // namespace engine
