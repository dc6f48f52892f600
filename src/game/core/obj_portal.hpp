#pragma once
// A door: the way out of a level room into the next room in the room order,
// or into the room its `destination` room setting names.
// The hero steps in (pressing up on the ground, or just standing on the
// ground in front of it in the touch build), everything holds still and the
// circular wipe carries the game into the next room. On the desktop a small
// arrow bobs over the door while pressing up would take the hero in.
#include <string>

#include "game/core/object.hpp"

namespace gemlash {

class obj_portal : public Object {
  GEM_KIND(obj_portal, Object)
 public:
  static constexpr int kWipeDepth = -100000;  // over everything on the GUI layer
  static constexpr double kEnterSpeed = 0.5;  // the hero's stepping-in animation
  static constexpr int kDepth = 100;          // stands behind the hero
  static constexpr double kArrowRise = 3;     // the arrow's foot above the door's top
  static constexpr double kArrowBob = 1.5;    // pixels up and down
  static constexpr double kArrowPeriod = 48;  // steps of one bob

  std::string destination;  // "": the next room in the room order
  GEM_FIELDS(destination)

  obj_portal();
  void create() override;
  void room_start() override;
  void step() override;
  void draw() override;

 private:
  class obj_player* hero_at_the_door() const;
  engine::Sprite arrow_;
};

}  // namespace gemlash
