#pragma once
// A spike shot in a fan (the walking cactus, the blowfish): it flies at 4 px
// per step along the direction its creator sets, through walls, and is gone
// after 120 steps or as soon as it leaves the view.
#include "game/enemies/enemy_shots.hpp"

namespace gemlash {

class obj_cacti_spike : public EnemyShot {
  GEM_KIND(obj_cacti_spike, obj_enemy_parent)
 public:
  static constexpr double kSpeed = 4;
  static constexpr int kLife = 120;
  void create() override {
    obj_enemy_parent::create();
    motion_set(0, kSpeed);
    timer[0] = kLife;
  }
  void step() override { enemy_apply_damage(); }
  void timer_event(int) override { instance_destroy(); }
  void outside_view() override { instance_destroy(); }
};

}  // namespace gemlash
