#pragma once
// The beach's shooters attack from a distance on a fixed rhythm: the tiki
// statue spits a flame straight ahead, the sea anemone throws three spit
// balls in a fan, the tiki minion throws a coconut boomerang that flies out
// 384 px and comes back. Their projectiles hurt through the contact damage.
#include "game/enemies/enemy_shots.hpp"

namespace gemlash {

// Cannot be harmed and does not hurt: only its flames do.
class obj_tiki : public obj_enemy_parent {
  GEM_KIND(obj_tiki, obj_enemy_parent)
 public:
  static constexpr int kSpitEvery = 45;  // steps between two spit animations
  static constexpr double kSpitFrom = 6, kSpitTo = 7;
  static constexpr double kFlameSpeed = 4;

  int shoot = 1;
  GEM_FIELDS(shoot)

  obj_tiki();
  void create() override;
  void step() override;
  void late_step() override {}
  void timer_event(int n) override;
  void handler(int) override {}
  void animation_end() override;

 private:
  Sprite idle_, spit_;
};

class obj_tiki_flame : public StraightShot {
  GEM_KIND(obj_tiki_flame, obj_enemy_parent)
 public:
  obj_tiki_flame();
  void create() override;
};

class obj_sea_anemone : public obj_enemy_parent {
  GEM_KIND(obj_sea_anemone, obj_enemy_parent)
 public:
  static constexpr int kFirstSpit = 30, kSpitEvery = 40;
  static constexpr double kShootSpeed = 0.4;
  static constexpr double kSpitFrom = 9, kSpitTo = 10;  // both included
  static constexpr double kBallUp = -8, kBallSide = 3.5;

  int can_shoot = 1;
  int hurt = 0;
  Sound sd_spit;
  GEM_FIELDS(can_shoot, hurt, sd_spit)

  obj_sea_anemone();
  void create() override;
  void step() override;
  void late_step() override {}
  void timer_event(int n) override;
  void handler(int n) override;
  void animation_end() override;

 private:
  Sprite idle_, shoot_;
  void show_idle();
};

class obj_sea_anemone_projectile : public ArcShot {
  GEM_KIND(obj_sea_anemone_projectile, obj_enemy_parent)
 public:
  static constexpr int kLife = 60;
  static constexpr double kDrag = 0.15;
  obj_sea_anemone_projectile();
  void create() override;
};

// A walker that stands and throws its boomerang every boomerang_cooldown
// steps; stomped and woken, it patrols and throws no more.
class obj_tiki_minion : public obj_bounceoff {
  GEM_KIND(obj_tiki_minion, obj_bounceoff)
 public:
  static constexpr double kThrowFrame = 4;
  static constexpr double kThrowReach = 24;  // the boomerang starts this far ahead
  static constexpr double kThrowSpeed = 4;

  int state_shoot = 6;
  int has_boomerang = 1;
  engine::InstanceId boomerang_instance = engine::kNoone;
  int can_grab_boomerang = 1;
  int boomerang_cooldown = 60;
  Sprite sp_idle, sp_shoot;
  double sp_idle_speed = 0.25, sp_shoot_speed = 0.5;
  GEM_FIELDS(state_shoot, has_boomerang, boomerang_instance, can_grab_boomerang, boomerang_cooldown,
             sp_idle, sp_shoot, sp_idle_speed, sp_shoot_speed)

  obj_tiki_minion();
  void create() override;
  void timer_event(int n) override;
  void handler(int n) override;
  void animation_end() override;

 protected:
  void enemy_states() override;

 private:
  void show_idle();
};

class obj_tiki_boomerang : public EnemyShot {
  GEM_KIND(obj_tiki_boomerang, obj_enemy_parent)
 public:
  double accel = 0.5;
  double initial_x = 0;
  int returning = 0;
  double boomerang_range = 384;
  double initial_speed = 0;
  GEM_FIELDS(accel, initial_x, returning, boomerang_range, initial_speed)

  obj_tiki_boomerang();
  void create() override;
  void step() override;
};

void register_shooter_kinds();

}  // namespace gemlash
