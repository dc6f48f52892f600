// The two flights the shots share.
#include "game/enemies/enemy_shots.hpp"

#include "game/enemies/effects.hpp"
#include "game/level/terrain.hpp"

namespace gemlash {

void StraightShot::step() {
  // Looks one pixel ahead whatever the speed, so the puff appears before the shot enters the wall.
  if (place_meeting<oParSolid>(x + engine::sign(hspeed), y)) {
    instance_create<obj_small_spuff>(x, y);
    instance_destroy();
    return;
  }
  enemy_apply_damage();
}

void ArcShot::step() {
  // Tested before adding, so vy can pass vyMax by less than one grav.
  if (vy < vyMax) vy += grav;
  y += vy;
  x += vx;
  enemy_apply_damage();
  vx = Approach(vx, 0, drag_);
}

}  // namespace gemlash
