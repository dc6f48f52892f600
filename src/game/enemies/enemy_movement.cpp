// The framework's movement: gravity and pixel stepping, facing, the ledge
// test, the general states, the treadmill carry and the flying-helmet mover.
// Enemies move one whole pixel at a time with an overlap test before each.
#include <cmath>

#include "game/enemies/enemy_parents.hpp"
#include "game/level/terrain.hpp"

namespace gemlash {

using engine::pixel_steps;
using engine::round_half_up;
using engine::sign;

bool obj_enemy_parent::solid_at(double px, double py) const {
  return place_meeting<oParSolid>(px, py);
}

bool obj_enemy_parent::floor_at(double px, double py) const {
  return place_meeting<oParSolid>(px, py) || place_meeting<obj_sp_jump_trough_mask>(px, py);
}

// Climbs a one-pixel rise (or a 45-degree slope), follows a descent of one,
// and turns at anything higher.
bool obj_enemy_parent::pixel_x(double s) {
  if (leaves_water(s, 0)) {
    vx = -vx;  // the water's edge turns a swimmer like a wall
    return false;
  }
  if (solid_at(x + s, y)) {
    if (solid_at(x + s, y - 1)) {
      vx = -vx;
      return false;
    }
    y -= 1;  // the way is clear one pixel up
  } else if (!solid_at(x + s, y + 1) && solid_at(x + s, y + 2)) {
    y += 1;
  }
  x += s;
  return true;
}

bool obj_enemy_parent::water_holds(double px, double py) const {
  const double dx = px - x, dy = py - y;
  const double l = bbox_left() + dx, r = bbox_right() + dx;
  const double t = bbox_top() + dy, b = bbox_bottom() + dy;
  return engine::position_meeting<obj_water_mask>(l, t) &&
         engine::position_meeting<obj_water_mask>(r, t) &&
         engine::position_meeting<obj_water_mask>(l, b) &&
         engine::position_meeting<obj_water_mask>(r, b);
}

// Only a swimmer that is wholly in the water is held in it: one placed in the
// air falls into the water as any enemy would.
bool obj_enemy_parent::leaves_water(double dx, double dy) const {
  return plan.stays_in_water && water_holds(x, y) && !water_holds(x + dx, y + dy);
}

bool obj_enemy_parent::vertical_blocked(double s) const {
  return (plan.platforms_stop_it ? floor_at(x, y + s) : solid_at(x, y + s)) || leaves_water(0, s);
}

void obj_enemy_parent::enemy_collision() {
  onGround = OnGround();
  if (!onGround) vy = Approach(vy, vyMax, grav);
  enemy_pixel_steps();
}

void obj_enemy_parent::enemy_pixel_steps() {
  // One-way platforms stop an enemy going up as well as down.
  for (int i = pixel_steps(vy); i > 0; --i) {
    const double s = sign(vy);
    if (vertical_blocked(s)) {
      vy = 0;
      break;
    }
    y += s;
  }
  // Sideways they play no part.
  const double s = sign(vx);
  for (int i = pixel_steps(vx); i > 0; --i)
    if (!pixel_x(s)) break;
}

void obj_enemy_parent::enemy_facing() {
  if (vx > 0) image_xscale = 1;
  if (vx < 0) image_xscale = -1;
}

// Probes ahead of the sprite's centre, so a walker turns the same distance
// from either end of a platform.
void obj_enemy_parent::enemy_avoid_ledges() {
  if (avoid_ledges != 1 || !onGround) return;
  if (!floor_at(sprite_get_xcenter() + kLedgeProbe * image_xscale, y + kLedgeProbe)) vx = -vx;
}

void obj_enemy_parent::enemy_general_state_machine() {
  if (states == state_patrol) {
    sprite_index = sp_walk;
    image_speed = sp_walk_speed;
  } else if (states == state_stunned) {
    // Down a sliding slope it speeds away, keeping whatever it showed.
    const bool plain = place_meeting<obj_collision_wall_normal>(x, y + 1);
    if (!plain && place_meeting<obj_slope_high_left>(x, y + 1)) {
      vx = Approach(vx, -kSlideSpeed, kSlideAccel);
    } else if (!plain && place_meeting<obj_slope_high_right>(x, y + 1)) {
      vx = Approach(vx, kSlideSpeed, kSlideAccel);
    } else {
      sprite_index = sp_stunned;
      if (plan.stunned_sets_speed) image_speed = sp_stunned_speed;
      vx = Approach(vx, 0, kFriction);
    }
  } else if (states == state_die) {
    sprite_index = sp_hurt;  // at whatever speed it was animating
    vx = Approach(vx, 0, kFriction);
  }
}

// Only a stunned enemy drifts with the belt; a walking one walks on.
void obj_enemy_parent::enemy_treadmill_carry() {
  if (states != state_stunned) return;
  auto* belt = instance_place<obj_treadmill_mask>(x, y + 2);
  if (!belt) return;
  const double t = belt->treadmill_speed * belt->dir;
  if (!solid_at(x + t, y)) x += t;
}

// A helmet carries whatever stands on it, and pushes what touches it from
// below. Its speeds accumulate, so a fractional speed covers its distance.
void obj_enemy_parent::enemy_collision_flying_helmet() {
  cx += vx;
  cy += vy;
  const double h = round_half_up(cx), v = round_half_up(cy);
  cx -= h;
  cy -= v;
  onGround = OnGround();
  if (!onGround) vy = Approach(vy, vyMax, grav);

  const double sv = sign(v);
  for (int i = static_cast<int>(std::fabs(v)); i > 0; --i) {
    for (oParEntity* rider : game().all<oParEntity>()) {
      if (rider == this) continue;
      if (rider->place_meeting(rider->x, rider->y + 1, this) &&
          !rider->PlaceMeetingException<oParSolid>(rider->x, rider->y + sv, this))
        rider->y += sv;
      if (rider->place_meeting(rider->x, rider->y - 1, this)) rider->y += sv;
    }
    if (floor_at(x, y + sv)) {
      vy = 0;
      break;
    }
    y += sv;
  }

  const double sh = sign(h);
  for (int i = static_cast<int>(std::fabs(h)); i > 0; --i) {
    for (oParEntity* rider : game().all<oParEntity>())
      if (rider != this && rider->place_meeting(rider->x, rider->y + 1, this) &&
          !rider->PlaceMeetingException<oParSolid>(rider->x + sh, rider->y, this))
        rider->x += sh;
    if (!pixel_x(sh)) break;
  }
}

}  // namespace gemlash
