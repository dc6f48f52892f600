#include "game/core/obj_portal.hpp"

#include <cmath>
#include <numbers>

#include "game/core/transitions.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

obj_portal::obj_portal() {
  sprite_index = engine::sprite("sp_portal");
  arrow_ = engine::sprite("sp_door_arrow");
  depth = kDepth;
}

void obj_portal::create() {
  image_speed = 0;
  global.left_room = 0;  // the next room's doors mark the last room as left behind
}

// The hero standing in the doorway, able to go in.
obj_player* obj_portal::hero_at_the_door() const {
  obj_player* hero = instance_place<obj_player>(x, y);
  // A dying hero is not let through: it would arrive in the next room with
  // no health and its death undone. A wipe already running (from this door
  // or another) owns the room change.
  if (!hero || hero->states == obj_player::st_dying || !hero->OnGround() ||
      engine::instance_exists<sys_transition>())
    return nullptr;
  return hero;
}

// A destination that names no room is a fault of the room, shown at once.
void obj_portal::room_start() {
  if (!destination.empty() && game().room_find(destination) < 0)
    game().report_error(game().room_def().file + ": obj_portal: no room named " + destination);
}

void obj_portal::step() {
  obj_player* hero = hero_at_the_door();
  if (!hero || (hero->key_up_pressed != 1 && global.mobile != 1)) return;
  instance_create_depth<sys_transition>(hero->x, hero->y, kWipeDepth)->next_room = destination;
  global.left_room = 1;
  PlaySound(engine::sound("sd_door"), 1, 0);
  global.frozen = 1;
  hero->x = x;
  hero->image_index = 0;
  hero->sprite_index = engine::sprite("sp_player_door");
  hero->image_speed = kEnterSpeed;
}

void obj_portal::draw() {
  draw_self();
  // While the hero stands frozen (the intro, a wipe) up would do nothing.
  if (global.mobile == 1 || global.frozen == 1 || global.pause == 1 || !hero_at_the_door()) return;
  const double t = static_cast<double>(game().room_step_count());
  const double bob =
      engine::round_half_up(kArrowBob * std::sin(t * 2 * std::numbers::pi / kArrowPeriod));
  engine::draw_sprite(arrow_, 0, x, y - sprite_yoffset() - kArrowRise + bob);
}

}  // namespace gemlash
