// The tiki minion and its coconut boomerang. The minion stands where it was
// placed and throws every boomerang_cooldown steps plus one throw animation;
// the boomerang flies out, turns back after boomerang_range pixels and flies
// on until a wall breaks it.
#include <cmath>

#include "game/enemies/effects.hpp"
#include "game/enemies/shooters.hpp"
#include "game/level/terrain.hpp"

namespace gemlash {

obj_tiki_minion::obj_tiki_minion() {
  set_sprites("sp_tiki_minion_walk", "sp_tiki_minion_stunned", "sp_tiki_minion_hurt");
  sp_idle = engine::sprite("sp_tiki_minion_idle");
  sp_shoot = engine::sprite("sp_tiki_minion_shoot");
  sprite_index = sp_idle;
  states = state_idle;
}

void obj_tiki_minion::create() {
  obj_bounceoff::create();
  image_speed = sp_idle_speed;
  timer[2] = boomerang_cooldown;
}

void obj_tiki_minion::show_idle() {
  sprite_index = sp_idle;
  image_speed = sp_idle_speed;
}

void obj_tiki_minion::enemy_states() {
  if (states == state_idle) {
    image_xscale = facing;
    show_idle();
    return;
  }
  if (states != state_shoot) {
    enemy_general_state_machine();
    return;
  }
  if (sprite_index == sp_shoot && image_index >= kThrowFrame && has_boomerang == 1) {
    has_boomerang = 0;
    auto* b = instance_create_depth<obj_tiki_boomerang>(x + facing * kThrowReach, y, depth - 1);
    b->image_xscale = facing;
    b->hspeed = facing * kThrowSpeed;
    b->initial_speed = b->hspeed;
    boomerang_instance = b->id();
    play_unless_playing("sd_coconut_throw");
  }
  // A boomerang that comes back while it is throwing is caught.
  auto* b = game().find<obj_tiki_boomerang>(boomerang_instance);
  if (b && can_grab_boomerang == 1 && place_meeting(x, y, b)) {
    b->instance_destroy();
    has_boomerang = 1;
    timer[2] = boomerang_cooldown;
    states = state_idle;
  }
}

void obj_tiki_minion::timer_event(int n) {
  switch (n) {
    case 0:
      if (auto* b = game().find<obj_tiki_boomerang>(boomerang_instance)) b->instance_destroy();
      obj_bounceoff::timer_event(0);
      return;
    case 2:
      if (states != state_idle) return;
      sprite_index = sp_shoot;
      image_index = 0;
      image_speed = sp_shoot_speed;
      states = state_shoot;
      return;
    default:
      obj_bounceoff::timer_event(n);
  }
}

// It throws again on its clock, whether or not its boomerang came back.
void obj_tiki_minion::animation_end() {
  if (sprite_index != sp_shoot) return;
  show_idle();
  image_index = 0;
  has_boomerang = 1;
  timer[2] = boomerang_cooldown;
  states = state_idle;
}

void obj_tiki_minion::handler(int n) {
  switch (n) {
    case 0:
      can_grab_boomerang = 0;
      stomp();
      return;
    case 6:  // seen: it starts throwing where it stands
      can_apply_damage = 1;
      states = state_idle;
      avoid_ledges = 1;
      activate = 0;
      return;
    default:
      obj_bounceoff::handler(n);
  }
}

// ---- the boomerang ----

obj_tiki_boomerang::obj_tiki_boomerang() {
  sprite_index = engine::sprite("sp_tiki_boomerang");
  vx = 4;
}

void obj_tiki_boomerang::create() {
  obj_enemy_parent::create();
  vx = 4;
  image_speed = 0.5;
  initial_x = x;
}

void obj_tiki_boomerang::step() {
  enemy_apply_damage();
  if (place_meeting<obj_collision_wall_normal>(x, y)) {
    instance_create<obj_small_spuff>(x, y);
    PlaySound(engine::sound("sd_boomerang_crash"), 1, 0);
    instance_destroy();
    return;
  }
  if (returning == 0 && std::fabs(x - initial_x) > boomerang_range) {
    returning = 1;
    game().debug_message("out of range");
  }
  if (returning == 1) hspeed = Approach(hspeed, -initial_speed, accel);
}

}  // namespace gemlash
