#pragma once
// The parent kinds the hero meets before the enemies themselves exist: the
// entity parent (riders of carriers), the enemy parent, the stompable parent
// and the skeleton. They carry only what the hero reads; each enemy family
// fills in its own behaviour.
#include "game/core/object.hpp"

namespace gemlash {

// Everything that rides carriers: the hero and the ordinary enemies.
class oParEntity : public Object {
  GEM_KIND(oParEntity, Object)
 public:
  double vx = 0, vy = 0;
  int onGround = 0;
  GEM_FIELDS(vx, vy, onGround)

  void create() override {
    vx = 0;
    vy = 0;
    onGround = OnGround();
  }
  void step() override { onGround = OnGround(); }
};

class obj_enemy_parent : public oParEntity {
  GEM_KIND(obj_enemy_parent, oParEntity)
 public:
  int can_apply_damage = 1;  // 1: touching it hurts the hero
  GEM_FIELDS(can_apply_damage)
};

// Enemies the hero can stomp: a hero falling onto one runs its handler 0.
class obj_bounceoff : public obj_enemy_parent {
  GEM_KIND(obj_bounceoff, obj_enemy_parent)
};

// Stompable only while it can hurt (can_apply_damage 1); otherwise the hero
// falls through it.
class obj_skeleton : public obj_enemy_parent {
  GEM_KIND(obj_skeleton, obj_enemy_parent)
};

}  // namespace gemlash
