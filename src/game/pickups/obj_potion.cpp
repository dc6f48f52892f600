/*
 * Polls each step for the hero's overlap; a touch uses the potion up even at full health.
 */
#include "game/pickups/obj_potion.hpp"

#include "game/player/obj_player.hpp"

namespace gemlash {

void obj_potion::step() {
  if (!place_meeting<obj_player>(x, y)) return;
  global.life = kFullHealth;
  PlaySound(engine::sound("sd_potion"), 1, 0);
  instance_destroy();
}

}  // namespace gemlash
