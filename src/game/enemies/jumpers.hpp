#pragma once
// The forest's creatures that leave the ground. The fire frog rests and
// spits flames; once stunned it hops after the hero for good. The flying
// furry waits until the hero is a little way ahead of it, leaps, glides down
// toward him and walks on. The furry on an apple rides a rolling apple over
// bumps and down slopes; whipping the apple throws the furry off.
#include "game/enemies/enemy_parents.hpp"

namespace gemlash {

class obj_fire_frog : public obj_bounceoff {
  GEM_KIND(obj_fire_frog, obj_bounceoff)
 public:
  static constexpr int kSpitFrame = 9;
  static constexpr double kMouthX = 6, kMouthY = 4;  // where the flame leaves, facing right
  static constexpr double kFlameSpeed = 4;
  static constexpr double kHopUp = -5, kHopAhead = 2;
  static constexpr int kLiftOff = 2;  // timer 3: steps before a hop counts as airborne

  int state_jump = 6, state_attack = 7;
  int attack_alarm = 30;
  int shoot = 1;
  int can_jump = 1;
  Sprite sp_idle, sp_jump, sp_fall, sp_land, sp_attack, sp_frog_on_air;
  double sp_idle_speed = 0.5, sp_jump_speed = 0.5, sp_fall_speed = 0.5, sp_land_speed = 0.5,
         sp_attack_speed = 0.5;
  GEM_FIELDS(state_jump, state_attack, attack_alarm, shoot, can_jump, sp_idle, sp_jump, sp_fall,
             sp_land, sp_attack, sp_frog_on_air, sp_idle_speed, sp_jump_speed, sp_fall_speed,
             sp_land_speed, sp_attack_speed)

  obj_fire_frog();
  void step() override;
  void timer_event(int n) override;
  void animation_end() override;
  void handler(int n) override;

 protected:
  void enemy_states() override;

 private:
  void hop();
  void spit();
  void pose(Sprite s, double speed);
};

class obj_flying_furry : public obj_bounceoff {
  GEM_KIND(obj_flying_furry, obj_bounceoff)
 public:
  static constexpr double kLeapReach = 80;   // from its box to the hero
  static constexpr double kLeapAhead = 64;   // the hero must be this far ahead
  static constexpr double kLeapUp = -8;      // the leap
  static constexpr double kGlideFall = 2.5;  // its fall limit from then on
  static constexpr double kGlideSpeed = 2, kWalkSpeed = 1;
  static constexpr double kAirSpeed = 0.25;  // the jump and glide animations

  int jump = 1;  // 1 while the leap is still to come
  int adjust_speed_after_landing = 0;
  Sprite sp_idle, sp_jump, sp_glide;
  double sp_idle_speed = 0.5;
  GEM_FIELDS(jump, adjust_speed_after_landing, sp_idle, sp_jump, sp_glide, sp_idle_speed)

  obj_flying_furry();
  void timer_event(int n) override;
  void handler(int n) override;

 protected:
  void enemy_states() override;
  void enemy_step_end() override;

 private:
  void stop_jump_sound();
};

// Rides its apple (created when it is first seen), carried by it with no
// gravity of its own; thrown off, it walks.
class obj_furry_on_apple : public obj_bounceoff {
  GEM_KIND(obj_furry_on_apple, obj_bounceoff)
 public:
  Sprite sp_run, sp_jump, sp_fall;
  double sp_run_speed = 0.5;
  GEM_FIELDS(sp_run, sp_jump, sp_fall, sp_run_speed)

  obj_furry_on_apple();
  void handler(int n) override;
  // Whether it rides along with an apple's moves: patrolling and in the air.
  bool carried() const { return states == state_patrol && !OnGround(); }

 protected:
  void enemy_states() override;
};

// Rolls at 2 px per step, first to the left, climbing and descending steps
// of up to 2 px and carrying the furries that stand on it; a higher step
// turns it round. The whip, swimmable water and deep water end it, throwing
// its rider off.
class obj_apple : public obj_enemy_parent {
  GEM_KIND(obj_apple, obj_enemy_parent)
 public:
  static constexpr double kRollSpeed = 2;
  static constexpr double kThrowUp = -6, kThrowSide = -1;
  static constexpr double kRiderReach = 4;  // its rider is within this much above it
  static constexpr double kPuffBelow = 8;

  engine::InstanceId my_minion = engine::kNoone;
  GEM_FIELDS(my_minion)

  obj_apple();
  void create() override;
  void step() override;
  void late_step() override {}
  void timer_event(int) override {}
  void handler(int) override {}
  void outside_room() override { instance_destroy(); }  // fallen out of the room

 private:
  bool solid(double dx, double dy) const;
  bool roll_pixel(double s);  // false when it turned
  void carry(double dx, double dy, double lower);
  // Its rider, while the rider is still on top of it.
  obj_furry_on_apple* rider_on_top() const;
  void throw_rider(obj_furry_on_apple& rider, bool sideways);
};

void register_jumper_kinds();

}  // namespace gemlash
