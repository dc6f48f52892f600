// The furry on an apple and its apple. The rider has no gravity while it
// rides: the apple moves it, pixel by pixel, along with its own moves. A
// stunned or dying rider is no longer carried and, with its gravity back,
// falls off.
#include <cmath>

#include "game/enemies/effects.hpp"
#include "game/enemies/jumpers.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

using engine::round_half_up;
using engine::sign;

// ---- the rider ----

obj_furry_on_apple::obj_furry_on_apple() {
  set_sprites("sp_furry_walk", "sp_furry_stunned", "sp_furry_hurt");
  sp_run = engine::sprite("sp_furry_run");
  sp_jump = engine::sprite("sp_furry_jump");
  sp_fall = engine::sprite("sp_furry_fall");
  grav = 0;
  plan.ledge_test = false;
  plan.kills_other = false;
  plan.deep_water_after_activation = true;
  plan.stunned_sets_speed = false;
}

void obj_furry_on_apple::enemy_states() {
  if (states != state_patrol) {
    enemy_general_state_machine();
    return;
  }
  if (OnGround()) {
    sprite_index = sp_walk;
    image_speed = sp_walk_speed;
  } else if (auto* apple = instance_place<obj_apple>(x, y + 2)) {
    sprite_index = sp_run;
    image_speed = sp_run_speed;
    image_xscale = apple->vx < 0 ? -1 : 1;  // it runs the way the apple rolls
  } else {
    sprite_index = vy < 0 ? sp_jump : sp_fall;
  }
}

void obj_furry_on_apple::handler(int n) {
  switch (n) {
    case 0:
      grav = 1;
      stomp();
      return;
    case 1:
      if (states == state_die) return;
      states = state_patrol;
      can_apply_damage = 1;
      avoid_ledges = 1;
      collide_with_enemy = 0;
      vx = engine::choose({1.0, -1.0});
      return;
    case 2:
      grav = 1;
      whip();
      collide_with_enemy = 0;
      return;
    case 5: {
      grav = 1;
      const int keep = collide_with_enemy;
      knock_out();
      collide_with_enemy = keep;
      return;
    }
    case 6:  // seen: its apple appears under its feet
      can_apply_damage = 1;
      sprite_index = sp_walk;
      states = state_patrol;
      instance_create<obj_apple>(x, bbox_bottom() + 1);
      activate = 0;
      return;
    default:
      obj_enemy_parent::handler(n);
  }
}

// ---- the apple ----

obj_apple::obj_apple() {
  sprite_index = engine::sprite("sp_apple");
  vyMax = 8;
  grav = 1;
}

void obj_apple::create() {
  obj_enemy_parent::create();
  vx = -kRollSpeed;
  vyMax = 8;
  grav = 1;
  can_apply_damage = 1;
  image_speed = 0.5;
  // Its rider is the one whose feet its top touches.
  if (auto* r = instance_place<obj_furry_on_apple>(x, bbox_top() - 1)) my_minion = r->id();
}

bool obj_apple::solid(double dx, double dy) const {
  return place_meeting<oParSolid>(x + dx, y + dy);
}

// Every furry that stands on the apple (overlaps it `lower` px further
// down) and is carried moves with it; sideways, only where no solid stops it.
void obj_apple::carry(double dx, double dy, double lower) {
  for (auto* r : game().all<obj_furry_on_apple>()) {
    if (!r->carried() || !r->place_meeting(r->x, r->y + lower, this)) continue;
    if (dx != 0 && r->place_meeting<oParSolid>(r->x + dx, r->y)) continue;
    r->x += dx;
    r->y += dy;
  }
}

// Up a step of 1 or 2 px, down one of 1 or 2, then one pixel on; anything
// higher turns it round.
bool obj_apple::roll_pixel(double s) {
  if (solid(s, 0) && solid(s, -1) && !solid(s, -2)) {
    carry(0, -2, 1);
    y -= 2;
  } else if (solid(s, 0) && !solid(s, -1)) {
    carry(0, -1, 1);
    y -= 1;
  }
  if (!solid(s, 0) && !solid(s, 1) && !solid(s, 2) && solid(s, 3)) {
    carry(0, 2, 2);
    y += 2;
  } else if (!solid(s, 0) && !solid(s, 1) && solid(s, 2)) {
    carry(0, 1, 2);
    y += 1;
  }
  if (solid(s, 0)) {
    vx = -vx;
    return false;
  }
  carry(s, 0, 1);
  x += s;
  return true;
}

obj_furry_on_apple* obj_apple::rider_on_top() const {
  auto* r = game().find<obj_furry_on_apple>(my_minion);
  return r && place_meeting(x, y - kRiderReach, r) ? r : nullptr;
}

void obj_apple::throw_rider(obj_furry_on_apple& rider, bool sideways) {
  rider.vy = kThrowUp;
  rider.grav = 1;
  if (sideways) rider.vx = kThrowSide;
}

void obj_apple::step() {
  if (enemy_water_collision()) {
    if (auto* r = rider_on_top()) throw_rider(*r, false);
    instance_create<obj_small_spuff>(x, y);
    instance_destroy();
    return;
  }
  onGround = OnGround();
  if (!onGround) vy = Approach(vy, vyMax, grav);
  cx += vx;
  cy += vy;
  const double h = round_half_up(cx), v = round_half_up(cy);
  cx -= h;
  cy -= v;
  for (int i = static_cast<int>(std::fabs(h)); i > 0; --i)
    if (!roll_pixel(sign(h))) break;
  for (int i = static_cast<int>(std::fabs(v)); i > 0; --i) {
    if (solid(0, sign(v))) {
      vy = 0;
      break;
    }
    carry(0, sign(v), 1);
    y += sign(v);
  }
  enemy_apply_damage();
  if (place_meeting<obj_whip_mask>(x, y)) {  // the rider is thrown off to the left
    can_apply_damage = 0;
    if (auto* r = rider_on_top()) throw_rider(*r, true);
    instance_create<obj_small_spuff>(x, y + kPuffBelow);
    restart_sound("sd_hit");
    instance_destroy();
    return;
  }
  if (instance_place<obj_water>(x, sprite_get_ycenter())) {
    if (auto* r = rider_on_top()) throw_rider(*r, false);
    enemy_fall_on_water();
  }
}

void register_jumper_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_fire_frog>();
  k.add<obj_flying_furry>();
  k.add<obj_furry_on_apple>();
  k.add<obj_apple>();
}

}  // namespace gemlash
