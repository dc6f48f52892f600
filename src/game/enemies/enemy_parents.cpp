// The reference walker's life: its creation, the standard step, the late
// step, its two timers and the handlers 0 to 6.
#include "game/enemies/enemy_parents.hpp"

#include <cmath>

#include "game/enemies/effects.hpp"
#include "game/player/obj_player.hpp"

namespace gemlash {

void obj_enemy_parent::create() {
  oParEntity::create();
  facing = image_xscale < 0 ? -1 : 1;  // the room may set it after this
  image_speed = sp_walk_speed;
}

void obj_enemy_parent::step() {
  // A drowning enemy keeps its first countdown: it vanishes die_alarm steps
  // after it went in.
  if (plan.drowns && enemy_water_collision() && timer[0] < 0) timer[0] = die_alarm;
  enemy_collision();
  enemy_facing();
  if (plan.ledge_test) enemy_avoid_ledges();
  enemy_states();
  enemy_whip();
  enemy_apply_damage();
  if (plan.kills_other) enemy_kill_other();
  if (plan.deadly_objects) enemy_deadly_objects();
  if (plan.deep_water_after_activation) {
    enemy_activate();
    enemy_fall_on_water();
  } else {
    enemy_fall_on_water();
    if (exists()) enemy_activate();
  }
  if (exists()) enemy_step_end();
}

void obj_enemy_parent::late_step() {
  if (plan.treadmill_carry) enemy_treadmill_carry();
}

void obj_enemy_parent::timer_event(int n) {
  if (n == 0) {  // vanish
    instance_create<obj_spuff>(x, y + kPuffDrop);
    instance_destroy();
  } else if (n == 1) {
    handler(1);
  }
}

void obj_enemy_parent::handler(int n) {
  switch (n) {
    case 0:
      stomp();
      break;
    case 1:
      wake();
      break;
    case 2:
      whip();
      break;
    case 3:
      kick();
      break;
    case 5:
      knock_out();
      break;
    case 6:
      activation();
      break;
    default:
      break;
  }
}

// Works in any state: a dying enemy stomped is stunned, and its running
// timer 0 still turns it into a puff.
void obj_enemy_parent::stomp() {
  if (auto* hero = engine::instance_first<obj_player>()) {
    hero->vy = kHeroBounce;
    vx = hero->image_xscale > 0 ? -kStompPush : kStompPush;
  }
  vy = kStompHop;
  PlaySound(engine::sound("sd_stomp"), 1, 0);
  states = state_stunned;
  can_apply_damage = 0;
  avoid_ledges = 0;
  timer[1] = wakeup_alarm;
}

void obj_enemy_parent::wake() {
  if (states == state_die) return;
  states = state_patrol;
  can_apply_damage = 1;
  avoid_ledges = 1;
  collide_with_enemy = 0;
  vx = facing == 1 ? 1 : -1;
}

void obj_enemy_parent::whip() {
  states = state_die;
  restart_sound("sd_hit");
  can_apply_damage = 0;
  avoid_ledges = 0;
  vy = kWhipHop;
  timer[0] = die_alarm;
}

void obj_enemy_parent::kick() {
  if (states != state_stunned) return;
  collide_with_enemy = 1;
  PlaySound(engine::sound("sd_kick"), 1, 0);
  vy = kKickHop;
  timer[0] = kKickSteps;
  timer[1] = -1;
}

void obj_enemy_parent::knock_out() {
  PlaySound(engine::sound("sd_knock_out"), 1, 0);
  states = state_stunned;
  can_apply_damage = 0;
  avoid_ledges = 0;
  collide_with_enemy = 0;
  timer[0] = kKnockOutSteps;
}

void obj_enemy_parent::activation() {
  can_apply_damage = 1;
  vx = facing == 1 ? 1 : -1;
  sprite_index = sp_walk;
  states = state_patrol;
  avoid_ledges = 1;
  activate = 0;
}

void obj_enemy_parent::set_sprites(const char* walk, const char* stunned, const char* hurt) {
  sp_walk = engine::sprite(walk);
  sp_stunned = stunned ? engine::sprite(stunned) : Sprite{};
  sp_hurt = engine::sprite(hurt);
  sprite_index = sp_walk;
}

int obj_enemy_parent::frame() const { return static_cast<int>(std::floor(image_index)); }

}  // namespace gemlash
