// The flying furry: it waits where it is until the hero is a little way
// ahead of it, leaps once, glides down toward him at 2 px per step and walks
// on at 1, falling at most 2.5 px per step from then on.
#include <algorithm>
#include <cmath>

#include "game/enemies/jumpers.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

namespace {
// From the nearest pixel of an instance's box to a point; 0 inside it.
double box_distance(const engine::Instance& i, double px, double py) {
  const double dx = std::max({i.bbox_left() - px, 0.0, px - i.bbox_right()});
  const double dy = std::max({i.bbox_top() - py, 0.0, py - i.bbox_bottom()});
  return std::hypot(dx, dy);
}
}  // namespace

obj_flying_furry::obj_flying_furry() {
  set_sprites("sp_flying_furry_walk", "sp_flying_furry_stunned", "sp_flying_furry_hurt");
  sp_idle = engine::sprite("sp_flying_furry_idle");
  sp_jump = engine::sprite("sp_flying_furry_jump");
  sp_glide = engine::sprite("sp_flying_furry_glide");
  sprite_index = sp_idle;
  vyMax = 4;
  avoid_ledges = 0;
  plan.kills_other = false;
  plan.deep_water_after_activation = true;
}

void obj_flying_furry::enemy_states() {
  if (states != state_patrol) {
    enemy_general_state_machine();
    return;
  }
  if (OnGround()) {
    sprite_index = vx == 0 ? sp_idle : sp_walk;
    image_speed = vx == 0 ? sp_idle_speed : sp_walk_speed;
  } else {
    sprite_index = vy < 0 ? sp_jump : sp_glide;
    image_speed = kAirSpeed;
  }
}

// The leap test, the landing adjustment and the sound.
void obj_flying_furry::enemy_step_end() {
  auto* hero = engine::instance_first<obj_player>();
  // Only a patrolling furry leaps: stunned or dying, it has other things to do.
  if (hero && states == state_patrol && jump == 1 && OnGround() &&
      box_distance(*this, hero->x, hero->y) < kLeapReach &&
      (facing == 1 ? hero->x > x + kLeapAhead : hero->x < x - kLeapAhead)) {
    vy = kLeapUp;
    timer[9] = 1;
    restart_sound("sd_furry_jump");
  }
  if (adjust_speed_after_landing == 1 && OnGround()) {
    if (vx == -kGlideSpeed) vx = -kWalkSpeed;
    if (vx == kGlideSpeed) vx = kWalkSpeed;
    adjust_speed_after_landing = 0;
  }
  if (global.left_room == 1) stop_jump_sound();
}

void obj_flying_furry::stop_jump_sound() { stop_if_playing("sd_furry_jump"); }

void obj_flying_furry::timer_event(int n) {
  if (n == 9) {  // one step into the leap: the glide
    jump = 0;
    vyMax = kGlideFall;
    vx = facing == -1 ? -kGlideSpeed : kGlideSpeed;
    timer[2] = 2;
  } else if (n == 2) {
    avoid_ledges = 1;
    adjust_speed_after_landing = 1;
  } else {
    obj_enemy_parent::timer_event(n);
  }
}

void obj_flying_furry::handler(int n) {
  switch (n) {
    case 0:
      vyMax = 8;
      stop_jump_sound();
      stomp();
      return;
    case 1:  // woken: it walks off either way
      if (states == state_die) return;
      states = state_patrol;
      can_apply_damage = 1;
      avoid_ledges = 1;
      vx = engine::choose({1.0, -1.0});
      return;
    case 2:
      stop_jump_sound();
      vyMax = 8;
      whip();
      return;
    case 5: {
      vyMax = 8;
      stop_jump_sound();
      const int keep = collide_with_enemy;
      knock_out();
      collide_with_enemy = keep;
      return;
    }
    case 6:  // seen: it stays put until the hero is ahead
      sprite_index = sp_idle;
      states = state_patrol;
      jump = 1;
      activate = 0;
      return;
    default:
      obj_enemy_parent::handler(n);
  }
}

}  // namespace gemlash
