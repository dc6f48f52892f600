#pragma once
// Snow: a snow maker lets two flakes fall from just above the view every
// step; each drifts down and to the left on its own and melts away once it is
// below the room.
#include "game/core/object.hpp"

namespace gemlash {

class obj_snow_maker : public Object {
  GEM_KIND(obj_snow_maker, Object)
 public:
  static constexpr int kPerStep = 2;
  static constexpr double kReachRight = 480;  // flakes drift left into the view
  static constexpr double kAbove = 8;

  void step() override;
};

class obj_snow : public Object {
  GEM_KIND(obj_snow, Object)
 public:
  static constexpr double kAlpha = 0.7;
  static constexpr double kDirection = 225;  // down and to the left
  static constexpr double kSpeed = 3;        // plus up to 1 more
  static constexpr int kDepth = -20;         // in front of the play

  obj_snow();
  void create() override;
  void step() override;
};

void register_snow_kinds();

}  // namespace gemlash
