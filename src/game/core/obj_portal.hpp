#pragma once
// A door: the way out of a level room into the next room in the room order,
// or into the room its `destination` names (the test rooms, which stand
// outside the order).
// The hero steps in (pressing up on the ground, or just standing on the
// ground in front of it in the touch build), everything holds still and the
// circular wipe carries the game into the next room.
#include <string>

#include "game/core/object.hpp"

namespace gemlash {

class obj_portal : public Object {
  GEM_KIND(obj_portal, Object)
 public:
  static constexpr int kWipeDepth = -100000;  // over everything on the GUI layer
  static constexpr double kEnterSpeed = 0.5;  // the hero's stepping-in animation
  static constexpr int kDepth = 100;          // stands behind the hero

  std::string destination;  // empty: the next room in the room order

  obj_portal();
  void create() override;
  void step() override;
  GEM_FIELDS(destination)
};

}  // namespace gemlash
