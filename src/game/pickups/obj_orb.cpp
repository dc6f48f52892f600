/*
 * Moves an orb pixel by pixel, vertically and then sideways, and removes it once it overlaps the
 * hero.
 */
#include "game/pickups/obj_orb.hpp"

#include "game/level/terrain.hpp"
#include "game/pickups/pickup_motion.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

void obj_orb::step() {
  onGround = OnGround();
  if (!onGround) vy = Approach(vy, vyMax, grav);
  for (int i = engine::pixel_steps(vy); i > 0; --i) {
    const double s = engine::sign(vy);
    if (!place_meeting<oParSolid>(x, y + s) && !place_meeting<obj_sp_jump_trough_mask>(x, y + s)) {
      y += s;
      continue;
    }
    if (bounce == 1) {  // the one bounce
      vy = kBounce;
      bounce = 0;
    } else {
      vy = 0;
    }
    // Leaving the loop drops the pixels still due, so the bounce's upward speed first moves the
    // orb next step.
    break;
  }
  step_horizontal(*this, vx);
  if (place_meeting<obj_player>(x, y)) instance_destroy();
}

}  // namespace gemlash
