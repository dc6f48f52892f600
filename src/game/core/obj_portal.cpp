#include "game/core/obj_portal.hpp"

#include "game/core/transitions.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

obj_portal::obj_portal() {
  sprite_index = engine::sprite("sp_portal");
  depth = kDepth;
}

void obj_portal::create() {
  image_speed = 0;
  global.left_room = 0;  // the next room's doors mark the last room as left behind
}

void obj_portal::step() {
  obj_player* hero = instance_place<obj_player>(x, y);
  // A dying hero is not let through: it would arrive in the next room with
  // no health and its death undone.
  if (!hero || hero->states == obj_player::st_dying) return;
  const bool wants_in = hero->key_up_pressed == 1 || global.mobile == 1;
  // A wipe already running (from this door or another) owns the room change.
  if (!wants_in || !hero->OnGround() || engine::instance_exists<sys_transition>()) return;
  instance_create_depth<sys_transition>(hero->x, hero->y, kWipeDepth)->destination = destination;
  global.left_room = 1;
  PlaySound(engine::sound("sd_door"), 1, 0);
  global.frozen = 1;
  hero->x = x;
  hero->image_index = 0;
  hero->sprite_index = engine::sprite("sp_player_door");
  hero->image_speed = kEnterSpeed;
}

}  // namespace gemlash
