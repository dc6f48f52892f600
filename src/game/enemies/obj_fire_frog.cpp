// The fire frog: it rests and spits a flame every attack_alarm steps
// straight ahead. Stomped and woken, it hops after the hero for good and
// never rests or spits again. Its step is its own: no ledge test, no
// drowning, its spit after the activation.
#include "game/enemies/jumpers.hpp"
#include "game/enemies/shooters.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

obj_fire_frog::obj_fire_frog() {
  set_sprites("sp_frog_idle", "sp_frog_stunned", "sp_frog_hurt");
  sp_idle = sp_walk;
  sp_jump = engine::sprite("sp_frog_jump");
  sp_fall = engine::sprite("sp_frog_fall");
  sp_land = engine::sprite("sp_frog_land");
  sp_attack = engine::sprite("sp_frog_attack");
  sp_frog_on_air = engine::sprite("sp_frog_on_air");
  avoid_ledges = 0;
}

void obj_fire_frog::step() {
  enemy_collision();
  enemy_states();
  enemy_whip();
  enemy_apply_damage();
  enemy_deadly_objects();
  enemy_activate();
  spit();
  enemy_fall_on_water();
  if (!exists()) return;
  image_xscale = facing;
  if (global.left_room == 1 && sound_playing("sd_frog_spit"))
    StopSound(engine::sound("sd_frog_spit"));
}

void obj_fire_frog::pose(Sprite s, double speed) {
  sprite_index = s;
  image_speed = speed;
}

void obj_fire_frog::enemy_states() {
  if (states == state_patrol) {
    vx = 0;
    pose(sp_idle, sp_idle_speed);
  } else if (states == state_attack) {
    vx = 0;
    show_attack(sp_attack, sp_attack_speed);
  } else if (states == state_jump) {
    hop();
  } else {
    enemy_general_state_machine();
  }
}

// Turns to the hero only with its feet down, so a hop goes where the hero
// was when it crouched.
void obj_fire_frog::hop() {
  if (!OnGround()) {
    if (vy < 0)
      pose(sp_frog_on_air, 0);
    else
      pose(sp_fall, sp_fall_speed);
    return;
  }
  if (auto* hero = engine::instance_first<obj_player>()) {
    if (hero->x < x) facing = -1;
    if (hero->x > x) facing = 1;
  }
  if (can_jump == 1) {
    show_attack(sp_jump, sp_jump_speed);  // the crouch: its end is the hop
  } else {
    vx = 0;
    show_attack(sp_land, sp_land_speed);
  }
}

void obj_fire_frog::spit() {
  if (states != state_attack || sprite_index != sp_attack || frame() < kSpitFrame || shoot != 1)
    return;
  restart_sound("sd_frog_spit");
  auto* flame = instance_create<obj_tiki_flame>(x + facing * kMouthX, y + kMouthY);
  flame->image_xscale = facing;
  flame->hspeed = facing * kFlameSpeed;
  shoot = 0;
}

void obj_fire_frog::timer_event(int n) {
  if (n == 3) {
    can_jump = 0;
  } else if (n == 4) {
    states = state_attack;
  } else {
    obj_enemy_parent::timer_event(n);
  }
}

void obj_fire_frog::animation_end() {
  if (states == state_attack && sprite_index == sp_attack) {
    states = state_patrol;
    timer[4] = attack_alarm;
    shoot = 1;
    return;
  }
  if (states != state_jump || !OnGround()) return;
  if (sprite_index == sp_jump && can_jump == 1) {
    vy = kHopUp;
    vx = facing * kHopAhead;
    timer[3] = kLiftOff;
  } else if (sprite_index == sp_land) {
    can_jump = 1;
  }
}

void obj_fire_frog::handler(int n) {
  switch (n) {
    case 0: {
      timer[4] = -1;
      const int keep = avoid_ledges;
      stomp();
      avoid_ledges = keep;
      return;
    }
    case 1:  // woken: it hops after the hero from now on
      if (states == state_die) return;
      states = state_jump;
      can_apply_damage = 1;
      collide_with_enemy = 0;
      return;
    case 2:
      timer[4] = -1;
      whip();
      collide_with_enemy = 0;
      return;
    case 5:
      timer[4] = -1;
      knock_out();
      return;
    case 6:
      timer[4] = attack_alarm;
      can_apply_damage = 1;
      states = state_patrol;
      activate = 0;
      return;
    default:
      obj_enemy_parent::handler(n);
  }
}

}  // namespace gemlash
