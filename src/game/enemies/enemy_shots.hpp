#pragma once
// What the shots of the enemies and the bosses share. A shot is an enemy only
// so that touching it hurts (the contact damage): it answers no handler, has
// none of an enemy's timers and rides no belt. Two flights serve several
// kinds: straight ahead until a wall, and an arc through walls.
#include "game/enemies/enemy_parents.hpp"

namespace gemlash {

class EnemyShot : public obj_enemy_parent {
 public:
  void late_step() override {}
  void handler(int) override {}
  void timer_event(int) override {}
};

// Flies along the hspeed its creator gives it and bursts into a small puff on
// the wall it is about to fly into; leaving the view or the room ends it.
class StraightShot : public EnemyShot {
 public:
  void step() override;
  void outside_view() override { instance_destroy(); }
  void outside_room() override { instance_destroy(); }
};

// Thrown up and sideways by its creator: it falls under its own gravity up to
// vyMax, slows sideways by its kind's drag, flies through walls and is gone
// when timer 0, its life, runs out.
class ArcShot : public EnemyShot {
 public:
  void step() override;
  void timer_event(int) override { instance_destroy(); }

 protected:
  explicit ArcShot(double drag) : drag_(drag) {}

 private:
  double drag_;
};

}  // namespace gemlash
