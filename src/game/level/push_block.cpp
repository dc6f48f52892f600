#include "game/level/push_block.hpp"

#include "game/enemies/enemy_parents.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

using engine::pixel_steps;
using engine::sign;

oPushBlock::oPushBlock() { sprite_index = engine::sprite("sp_push_block"); }

// Walls and anyone standing there (the hero, enemies) stop the crate.
bool oPushBlock::blocked(double px, double py) const {
  return place_meeting<oParSolid>(px, py) || place_meeting<oParEntity>(px, py);
}

void oPushBlock::step() {
  // The hero walked up behind it again and walks on its way: it keeps going.
  if (vx != 0) {
    const obj_player* hero = engine::instance_first<obj_player>();
    const double s = sign(vx);
    const bool pushing =
        hero && sign(hero->vx) == s && hero->place_meeting(hero->x + s, hero->y, this);
    vx = pushing ? hero->vx : 0;
  }
  fall();
  slide();
}

void oPushBlock::fall() {
  if (!OnGround()) vy = Approach(vy, kFall, kGrav);
  for (int i = pixel_steps(vy); i > 0; --i) {
    const double s = sign(vy);
    if (blocked(x, y + s) ||
        (s > 0 && place_meeting<oParJumpThru>(x, y + 1) && !place_meeting<oParJumpThru>(x, y))) {
      vy = 0;
      break;
    }
    y += s;
  }
}

void oPushBlock::slide() {
  for (int i = pixel_steps(vx); i > 0; --i) {
    const double s = sign(vx);
    if (blocked(x + s, y)) {
      vx = 0;
      break;
    }
    x += s;
  }
}

}  // namespace gemlash
