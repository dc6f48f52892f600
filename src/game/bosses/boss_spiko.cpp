// Spiko's attack cycle and whip rule, its fireballs, its rocks and the small
// spikies they hatch.
#include "game/bosses/boss_spiko.hpp"

#include <algorithm>

#include "game/camera/obj_screenshake.hpp"
#include "game/enemies/effects.hpp"
#include "game/level/terrain.hpp"
#include "game/player/obj_whip_mask.hpp"

namespace gemlash {

using engine::pixel_steps;
using engine::sign;

namespace {
constexpr double kAnimSpeed = 0.5;  // every pose of spiko's
}

obj_spiko::obj_spiko() : BossFrame(&Globals::spiko_health, 2) {
  sp_idle = engine::sprite("sp_spiko_idle");
  sp_spit_fire = engine::sprite("sp_spiko_spit_fire");
  sp_die = engine::sprite("sp_spiko_die");
  roll_in_ = engine::sprite("sp_spiko_roll_in");
  rolling_ = engine::sprite("sp_spiko_rolling");
  hit_wall_ = engine::sprite("sp_spiko_hit_wall");
  sp_attack = roll_in_;
  sd_die = engine::sound("sd_die");
  sprite_index = sp_idle;
  state_idle = 1;
  state_die = 4;
  states = state_idle;
}

void obj_spiko::create() {
  obj_enemy_parent::create();
  image_speed = kAnimSpeed;
  health() = global.boss_health;
}

bool obj_spiko::solid(double dx, double dy) const {
  return place_meeting<oParSolid>(x + dx, y + dy);
}

bool obj_spiko::floor(double dx, double dy) const {
  return solid(dx, dy) || place_meeting<obj_sp_jump_trough_mask>(x + dx, y + dy);
}

void obj_spiko::step() {
  fall();
  roll_sideways();
  if (!rolling() && states != state_die) enemy_facing();
  // A ledge turns it round; rolling, it turns its shell too, so it looks
  // ahead the way it now goes and ends up facing away from the wall it hits.
  const double before = vx;
  enemy_avoid_ledges();
  if (rolling() && vx != before) image_xscale = -image_xscale;
  facing = image_xscale < 0 ? -1 : 1;
  pose();
  whip();
  enemy_apply_damage();
  enemy_activate();
  enemy_fall_on_water();
  if (exists()) attack_step();
}

void obj_spiko::fall() {
  onGround = OnGround();
  if (!onGround) vy = Approach(vy, vyMax, grav);
  for (int i = pixel_steps(vy); i > 0; --i) {
    if (floor(0, sign(vy))) {
      vy = 0;
      break;
    }
    y += sign(vy);
  }
}

// Up a step of 1 or 2 px, down one of 1 or 2; a higher wall is a crash.
void obj_spiko::roll_sideways() {
  const double s = sign(vx);
  for (int i = pixel_steps(vx); i > 0; --i) {
    if (solid(s, 0) && solid(s, -1) && !solid(s, -2))
      y -= 2;
    else if (solid(s, 0) && !solid(s, -1))
      y -= 1;
    if (!solid(s, 0) && !solid(s, 1) && !solid(s, 2) && solid(s, 3))
      y += 2;
    else if (!solid(s, 0) && !solid(s, 1) && solid(s, 2))
      y += 1;
    if (!solid(s, 0)) {
      x += s;
      continue;
    }
    vx = -vx;
    if (states != state_die) {
      handler(7);
      if (health() <= kRocksFrom) handler(10);
    }
    return;
  }
}

void obj_spiko::pose() {
  if (states == state_idle) {
    show_attack(sp_idle, kAnimSpeed);
  } else if (states == state_roll) {
    show_attack(sp_attack, kAnimSpeed);
  } else if (states == state_spit) {
    show_attack(sp_spit_fire, kAnimSpeed);
  } else if (states == state_die) {
    show_attack(sp_die, kAnimSpeed);
    dying_step();
  }
}

// The shell turns the whip away, and a glancing swing opens the immunity
// window all the same.
void obj_spiko::whip() {
  if (can_get_hit != 1 || !place_meeting<obj_whip_mask>(x, y)) return;
  const bool open = sprite_index == sp_idle || sprite_index == sp_spit_fire ||
                    sprite_index == hit_wall_ || (sprite_index == roll_in_ && frame() < kShellFrom);
  if (open) {
    handler(2);
  } else if (sprite_index == roll_in_ || sprite_index == rolling_) {
    play_unless_playing("sd_spiko_shell_hit", kPriority);
  }
  can_get_hit = 0;
  timer[5] = kImmunity;
}

// The rolling speed, the slowing of the roll-in and the crash, the spit.
void obj_spiko::attack_step() {
  if (states == state_die) return;
  if (sprite_index == rolling_ && set_attack_speed == 1) {
    vx = image_xscale > 0 ? kRollSpeed : -kRollSpeed;
    set_attack_speed = 0;
  }
  if (sprite_index == roll_in_) vx = Approach(vx, 0, kCurlBrake);
  if (sprite_index == hit_wall_) vx = Approach(vx, 0, kCrashBrake);
  if (states != state_spit || sprite_index != sp_spit_fire || frame() < kSpitFrame || shoot != 1)
    return;
  auto* f = instance_create<obj_spiko_fireball>(x + facing * kMouthX, y + kMouthY);
  f->image_xscale = facing;
  f->hspeed = facing * kFireballSpeed;
  play_unless_playing("sd_spiko_spit", kPriority);
  shoot = 0;
  spit_count += 1;
}

void obj_spiko::crash() {
  sp_attack = hit_wall_;
  stop_if_playing("sd_spiko_roll");
  play_unless_playing("sd_spiko_wall_crash", kPriority);
  instance_create<obj_screenshake>(0, 0);
}

void obj_spiko::drop_rocks() {
  instance_create<obj_spiko_rock>(kRockLeftX, kRockY);
  instance_create<obj_spiko_rock>(kRockRightX, kRockY);
}

void obj_spiko::timer_event(int n) {
  if (frame_timer(n)) return;
  if (n == 3) {  // roll
    sp_attack = roll_in_;
    play_unless_playing("sd_spiko_roll_into_shell", kPriority);
    set_attack_speed = 1;
    states = state_roll;
  } else if (n == 4) {
    states = state_spit;
  }
}

void obj_spiko::animation_end() {
  if (death_animation_end()) return;
  if (states == state_roll && sprite_index == roll_in_) {
    sp_attack = rolling_;
    play_unless_playing("sd_spiko_roll", kPriority);
  } else if (states == state_roll && sprite_index == hit_wall_) {
    states = state_idle;
    image_xscale = -image_xscale;  // its back to the wall
    timer[4] = attack_alarm;
  } else if (states == state_spit && sprite_index == sp_spit_fire) {
    shoot = 1;
    if (spit_count >= kFireballs) {
      states = state_idle;
      timer[3] = attack_alarm;
      spit_count = 0;
    }
  }
}

// Its own hit: the last one is silent and does not flash.
void obj_spiko::handler(int n) {
  switch (n) {
    case 2: {
      double& h = health();
      if (h <= 0) return;
      if (h >= 2) {
        timer[7] = 1;
        play_unless_playing("sd_hit");
      } else {
        start_dying();
      }
      h = std::max(0.0, h - 1);
      return;
    }
    case 7:
      crash();
      return;
    case 10:
      drop_rocks();
      return;
    default:
      BossFrame::handler(n);
  }
}

void obj_spiko::last_hit() { timer[3] = timer[4] = -1; }

// Its small spikies go a step later. Rocks still falling and fireballs
// still flying go with it, so nothing hatches or hurts the hero during his
// victory walk.
void obj_spiko::remove_own() {
  for (auto* s : game().all<obj_spiko_spiky>()) s->timer[0] = 1;
  burst_all<obj_spiko_rock>();
  burst_all<obj_spiko_fireball>();
}

// ---- the fireball ----

obj_spiko_fireball::obj_spiko_fireball() { sprite_index = engine::sprite("sp_spiko_fireball"); }

void obj_spiko_fireball::create() {
  obj_enemy_parent::create();
  image_speed = 0.3;
}

// ---- the falling rock ----

obj_spiko_rock::obj_spiko_rock() { sprite_index = engine::sprite("sp_spiko_rock"); }

void obj_spiko_rock::create() {
  obj_enemy_parent::create();
  image_speed = 0.5;
  timer[0] = kLife;
}

bool obj_spiko_rock::landed() {
  if (bounce == 1) {
    vy = kBounce;
    bounce = 0;
    return true;
  }
  auto* spiky = instance_create<obj_spiko_spiky>(x, y);
  spiky->facing = engine::choose({1, -1});
  spiky->image_xscale = spiky->facing;
  instance_destroy();
  return false;
}

// Floors and one-way platforms stop it; only a landing going down counts.
void obj_spiko_rock::step() {
  vy = Approach(vy, vyMax, grav);
  for (int i = pixel_steps(vy); i > 0; --i) {
    const double s = sign(vy);
    if (!place_meeting<oParSolid>(x, y + s) && !place_meeting<obj_sp_jump_trough_mask>(x, y + s)) {
      y += s;
      continue;
    }
    if (s < 0) {
      vy = 0;
    } else if (!landed()) {
      return;
    }
    break;
  }
  enemy_apply_damage();
}

// ---- the small spiky ----

obj_spiko_spiky::obj_spiko_spiky() {
  set_sprites("sp_spiky_walk", nullptr, "sp_spiky_hurt");
  state_die = 3;
  plan.drowns = false;
  plan.kills_other = false;
  plan.deep_water_after_activation = true;
}

// The whip (no stars fly), then spiko rolling over it.
void obj_spiko_spiky::enemy_whip() {
  auto* whip = instance_place<obj_whip_mask>(x, y);
  if (whip && states != state_die) {
    handler(2);
    vx = whip->image_xscale * kWhipPush;
  }
  if (place_meeting<obj_spiko>(x, y)) {
    PlaySound(engine::sound("sd_spiky_squash"), 1, 0);
    timer[0] = 1;
  }
}

void obj_spiko_spiky::enemy_step_end() {
  if (global.left_room == 1 && sound_playing("sd_spiky_roll"))
    StopSound(engine::sound("sd_spiky_roll"));
}

// Gone in a small puff, without gems.
void obj_spiko_spiky::timer_event(int n) {
  if (n != 0) return;
  instance_create<obj_small_spuff>(x, y + kPuffDrop);
  instance_destroy();
}

void obj_spiko_spiky::handler(int n) {
  if (n == 2) {
    states = state_die;
    stop_if_playing("sd_spiky_roll");
    restart_sound("sd_hit");
    can_apply_damage = 0;
    avoid_ledges = 0;
    vy = kWhipHop;
    timer[0] = die_alarm;
  } else if (n == 6) {
    can_apply_damage = 1;
    vx = facing == 1 ? 1 : -1;
    sprite_index = sp_walk;
    avoid_ledges = 1;
    activate = 0;
  }
}

}  // namespace gemlash
