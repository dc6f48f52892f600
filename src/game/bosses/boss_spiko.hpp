#pragma once
// The forest's boss, spiko: a giant spiky that curls into its shell and rolls
// across the arena at 6 px per step until it crashes into a wall, shaking the
// screen, then spits three fireballs in a row. Its shell turns the whip away
// while it rolls. From 15 health down every crash drops two rocks from the
// top of the arena, and each rock hatches a small spiky on its second
// landing. Twenty landing whip hits defeat it and open the desert.
#include "game/bosses/boss_frame.hpp"
#include "game/enemies/enemy_shots.hpp"

namespace gemlash {

class obj_spiko : public BossFrame {
  GEM_KIND(obj_spiko, obj_enemy_parent)
 public:
  static constexpr double kRollSpeed = 6;
  static constexpr double kCurlBrake = 0.5, kCrashBrake = 1.5;
  static constexpr int kShellFrom = 4;  // roll-in frames from here are shell
  static constexpr int kSpitFrame = 9;
  static constexpr double kMouthX = 27, kMouthY = 16;  // where a fireball leaves, facing right
  static constexpr double kFireballSpeed = 5;
  static constexpr int kFireballs = 3;
  static constexpr double kRocksFrom = 15;  // health at or under which crashes drop rocks
  static constexpr double kRockY = -16, kRockLeftX = 152, kRockRightX = 232;

  int state_roll = 2, state_spit = 3;
  Sprite sp_attack;  // the shell sprite showing while it rolls
  Sprite sp_spit_fire;
  int set_attack_speed = 1;  // 1: the rolling speed is still to be set
  int shoot = 1;             // 1: this spit animation has not fired yet
  int attack_alarm = 30;
  // The frame's fields first: GEM_FIELDS would go past them to the enemy's.
  void visit_fields(engine::FieldVisitor& v) override {
    BossFrame::visit_fields(v);
    GEM_FOR_EACH(GEM_FIELD_VISIT, state_roll, state_spit, sp_attack, sp_spit_fire, set_attack_speed,
                 shoot, attack_alarm)
  }

  obj_spiko();
  void create() override;
  void step() override;
  void timer_event(int n) override;
  void handler(int n) override;
  void animation_end() override;

 protected:
  void last_hit() override;
  void remove_own() override;

 private:
  Sprite roll_in_, rolling_, hit_wall_;
  bool rolling() const { return states == state_roll; }
  void fall();
  void roll_sideways();
  void pose();
  void whip();
  void attack_step();
  void crash();
  void drop_rocks();
  bool solid(double dx, double dy) const;
  bool floor(double dx, double dy) const;
};

// Straight ahead from spiko's mouth until a wall or the view's edge.
class obj_spiko_fireball : public StraightShot {
  GEM_KIND(obj_spiko_fireball, obj_enemy_parent)
 public:
  obj_spiko_fireball();
  void create() override;
};

// Falls from above the arena, bounces once and hatches a small spiky where
// it lands the second time; gone after 90 steps in any case.
class obj_spiko_rock : public EnemyShot {
  GEM_KIND(obj_spiko_rock, obj_enemy_parent)
 public:
  static constexpr int kLife = 90;
  static constexpr double kBounce = -4;

  int bounce = 1;
  GEM_FIELDS(bounce)

  obj_spiko_rock();
  void create() override;
  void step() override;
  void timer_event(int) override { instance_destroy(); }

 private:
  bool landed();  // false when it is gone
};

// A walker hatched from a rock: one whip hit ends it, and so does spiko
// rolling over it; it drops no gems.
class obj_spiko_spiky : public obj_enemy_parent {
  GEM_KIND(obj_spiko_spiky, obj_enemy_parent)
 public:
  obj_spiko_spiky();
  void timer_event(int n) override;
  void handler(int n) override;

 protected:
  void enemy_whip() override;
  void enemy_step_end() override;
};

}  // namespace gemlash
