// The collision pass, friction and facing. The hero moves one whole pixel at
// a time with an overlap test before each; the only fractional move is the
// slow sinking in sand.
#include "game/level/push_block.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

using engine::pixel_steps;
using engine::sign;

bool obj_player::solid_at(double px, double py) const { return place_meeting<oParSolid>(px, py); }

bool obj_player::ladder_below() const { return place_meeting<obj_ladder_mask>(x, y + 1); }

void obj_player::player_collisions() {
  // The top of a ladder carries the hero like a floor unless down is held.
  onGround = OnGround() || (ladder_below() && !place_meeting<obj_ladder_mask>(x, y) && !key_down);

  if (insand == 1 && vy >= 0) {
    vy = 0;
    if (!solid_at(x, y + sandFallSpeed) && global.life > 0) y += sandFallSpeed;
    onGround = 1;
  }

  // An addition, not an approach: vy may pass vyMax by less than grav.
  if (!onGround && vy < vyMax) vy += grav;

  const int rows = pixel_steps(vy);
  for (int i = 0; i < rows; ++i) {
    const double s = sign(vy);
    if (solid_at(x, y + s)) {
      vy = 0;
      break;
    }
    if (place_meeting<oParJumpThru>(x, y + 1) && !place_meeting<oParJumpThru>(x, y) && vy >= 0) {
      vy = 0;
      break;
    }
    if (vy > 0 && place_meeting<obj_bounceoff>(x, y + s + 1) &&
        !place_meeting<obj_bounceoff>(x, y)) {
      // The stomp normally sends the hero up at -10; the rest of this pass
      // follows the new sign. In water the enemy is left alone and the hero
      // goes no further down.
      if (!place_meeting<obj_water_mask>(x, y))
        instance_place<obj_bounceoff>(x, y + s + 1)->handler(0);
      continue;
    }
    if (vy > 0 && place_meeting<obj_skeleton>(x, y + s + 1) && !place_meeting<obj_skeleton>(x, y)) {
      obj_skeleton* bones = instance_place<obj_skeleton>(x, y + s + 1);
      if (bones->can_apply_damage == 1) {
        bones->handler(0);
        continue;
      }
      y += s;
      continue;
    }
    if (ladder_below() && !place_meeting<obj_ladder_mask>(x, y) && vy >= 0 && !key_down) {
      vy = 0;
      break;
    }
    y += s;
  }

  const int cols = pixel_steps(vx);
  for (int i = 0; i < cols; ++i) {
    const double s = sign(vx);
    const double ax = x + s;
    // Climb a rise of up to two pixels without losing speed; after a climb
    // the way ahead is clear and there is ground right under it.
    if (solid_at(ax, y)) {
      if (!solid_at(ax, y - 1)) {
        y -= 1;
      } else if (!solid_at(ax, y - 2)) {
        y -= 2;
      } else if (auto* block = instance_place<oPushBlock>(ax, y)) {
        block->vx = vx;  // held against it: it takes over the push
        continue;
      } else {
        vx = 0;
        break;
      }
    } else if (!solid_at(ax, y + 1)) {
      // Follow a descent of up to two pixels, in the air too.
      if (solid_at(ax, y + 2))
        y += 1;
      else if (solid_at(ax, y + 3))
        y += 2;
    }
    x = ax;
  }
}

void obj_player::player_friction() {
  if (states != st_fly) {
    groundAccel = groundFric = onGround ? 0.5 : 0.25;
  } else {
    groundAccel = 0.5;
    groundFric = 0.25;
  }
  tempAccel = groundAccel;
  tempFric = groundFric;

  if (states == st_fly) {
    vy = std::min(vy, kFlyFall);
    vyMax = kFlyFall;
  } else if (inwater == 1) {
    const double cap = states == st_attack ? kSwimAttackFall : kSwimFall;
    vy = std::min(vy, cap);
    vyMax = cap;
  } else {
    vyMax = kFall;
  }
}

void obj_player::player_direction() {
  if (states == st_attack || states == st_victory) return;
  if (key_right && !key_left)
    image_xscale = 1;
  else if (key_left && !key_right)
    image_xscale = -1;
}

}  // namespace gemlash
