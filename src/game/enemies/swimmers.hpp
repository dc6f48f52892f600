#pragma once
// The beach's underwater enemies float rather than walk, and none of them
// drowns or swims out of the water it is in. The jellyfish sinks, swims
// toward the hero in strokes and, close by, chases him and charges itself;
// the blowfish floats in place and puffs up into a fan of eight spikes when
// the hero comes near; an invisible spawner keeps adding blowfish while the
// hero stays by it; the fish swims back and forth.
#include "game/enemies/enemy_parents.hpp"

namespace gemlash {

class obj_jellyfish : public obj_bounceoff {
  GEM_KIND(obj_jellyfish, obj_bounceoff)
 public:
  static constexpr double kSink = 0.1;    // per step, up to vyMax, while it floats
  static constexpr double kAimBelow = 4;  // it heads for a point this far below the hero
  static constexpr HeroHit kShock{"sd_shock", 1, true, 30, -7, 4, false};

  int state_swim = 6, state_electrify = 7, state_chase = 8;
  Sprite sp_idle, sp_swim, sp_electrify;
  double sp_idle_speed = 0.25, sp_swim_speed = 0.5, sp_electrify_speed = 0.5;
  int swim_cooldown = 45;
  int electrify_cooldown = 60;
  int can_electrify = 1;
  double distance_to_attack = 48;
  double chase_speed = 1;
  double swim_hspeed = 1, swim_vspeed = 3;
  double swim_gravity = 0.1;
  GEM_FIELDS(state_swim, state_electrify, state_chase, sp_idle, sp_swim, sp_electrify,
             sp_idle_speed, sp_swim_speed, sp_electrify_speed, swim_cooldown, electrify_cooldown,
             can_electrify, distance_to_attack, chase_speed, swim_hspeed, swim_vspeed, swim_gravity)

  obj_jellyfish();
  void create() override;
  void step() override;
  void late_step() override {}
  void timer_event(int n) override;
  void handler(int n) override;
  void animation_end() override;

 private:
  void move();
  void states_switch();
  void shock();
  bool hero_near() const;
};

class obj_blowfish : public obj_bounceoff {
  GEM_KIND(obj_blowfish, obj_bounceoff)
 public:
  static constexpr double kSightRange = 64;
  static constexpr double kInflateFrom = 1, kInflateTo = 15;  // both included
  static constexpr double kFireFrom = 16, kFireTo = 17;       // the second excluded

  int state_attack = 6;
  int attack_alarm = 60;
  int shoot = 1;
  Sprite sp_attack;
  double sp_attack_speed = 0.5;
  GEM_FIELDS(state_attack, attack_alarm, shoot, sp_attack, sp_attack_speed)

  obj_blowfish();
  void create() override;
  void timer_event(int n) override;
  void handler(int n) override;
  void animation_end() override;

 protected:
  void enemy_states() override;
  void enemy_whip() override;
  void enemy_step_end() override;

 private:
  void fire_spikes();
};

// Shows itself and lets a blowfish out while the hero is within 64 px.
class obj_blow_fish_spawner : public Object {
  GEM_KIND(obj_blow_fish_spawner, Object)
 public:
  static constexpr double kNear = 64;
  static constexpr int kRest = 60;
  static constexpr double kShowSpeed = 0.4;
  int set_attack_alarm = 1;
  int spawn_blowfish = 1;
  GEM_FIELDS(set_attack_alarm, spawn_blowfish)

  obj_blow_fish_spawner();
  void create() override;
  void step() override;
  void timer_event(int n) override;
  void animation_end() override;
};

class obj_fish : public obj_bounceoff {
  GEM_KIND(obj_fish, obj_bounceoff)
 public:
  static constexpr double kPuffDrop = 8;
  obj_fish();
  void timer_event(int n) override;
  void handler(int n) override;
};

void register_swimmer_kinds();

}  // namespace gemlash
