#pragma once
// What follows the hero's disappearance from a level room: the restart fade
// while lives remain, and the game over (a fade to the world map with health
// and lives refilled and the slot saved). Both are carried across the room
// change they cause and remove themselves once the new room is visible.
#include "game/core/object.hpp"

namespace gemlash {

// Darkens over 20 steps, restarts the room with full health, clears over 20.
class obj_death_control : public Object {
  GEM_KIND(obj_death_control, Object)
 public:
  static constexpr double kSpeed = 0.05;
  static constexpr double kRefill = 5;

  double a = 0;     // opacity of the black cover
  double fade = 1;  // +1 darkening, -1 clearing

  obj_death_control() { persistent = true; }
  void create() override;
  void draw_gui() override;
  GEM_FIELDS(a, fade)
};

// The same fade into the world map, with 5 health pieces and 5 lives saved to
// the slot; the heads-up display goes with the old world.
class obj_game_over_transition : public Object {
  GEM_KIND(obj_game_over_transition, Object)
 public:
  static constexpr double kSpeed = 0.05;
  static constexpr double kRefill = 5;
  static constexpr int kDepth = -10000;

  double a = 0;
  double fade = 1;

  obj_game_over_transition();
  void create() override;
  void draw_gui() override;
  GEM_FIELDS(a, fade)
};

}  // namespace gemlash
