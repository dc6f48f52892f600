#pragma once
// Level pieces that only turn or animate: the gears, the chains (the vertical
// one is also the rail of the chain platform) and a belt's end piece.
#include "game/core/object.hpp"

namespace gemlash {

// Turns by gear_rotation degrees per step (counterclockwise when positive);
// the room gives the speed, and without one it stands still.
class obj_gear_16 : public Object {
  GEM_KIND(obj_gear_16, Object)
 public:
  static constexpr int kDepth = 50;  // machinery behind the play
  double gear_rotation = 0;

  obj_gear_16();
  void step() override;
  GEM_FIELDS(gear_rotation)
};

class obj_gear_32 : public Object {
  GEM_KIND(obj_gear_32, Object)
 public:
  double gear_rotation = 0;

  obj_gear_32();
  void step() override;
  GEM_FIELDS(gear_rotation)
};

// A hanging chain, swaying.
class obj_chains : public Object {
  GEM_KIND(obj_chains, Object)
 public:
  static constexpr double kAnimation = 0.5;
  obj_chains();
  void create() override { image_speed = kAnimation; }
};

// A chain running up and down: decoration, and the rail of obj_platform.
class obj_chains_vertical : public Object {
  GEM_KIND(obj_chains_vertical, Object)
 public:
  static constexpr double kAnimation = 0.2;
  static constexpr int kDepth = 20;  // behind the platform that rides it
  obj_chains_vertical();
  void create() override { image_speed = kAnimation; }
};

// The roller at a belt's end.
class obj_treadmill_end_lef : public Object {
  GEM_KIND(obj_treadmill_end_lef, Object)
 public:
  static constexpr double kAnimation = 0.3;
  obj_treadmill_end_lef();
  void create() override { image_speed = kAnimation; }
};

void register_decoration_kinds();

}  // namespace gemlash
