#pragma once
// The controller: placed in rm_preload, lives for the whole run. Owns the
// globals, fits the display, sets up each room's camera, applies the camera
// every late step and leaves the preload room.
#include "game/core/object.hpp"

namespace gemlash {

class obj_global_control : public Object {
  GEM_KIND(obj_global_control, Object)
 public:
  obj_global_control();
  void create() override;
  void game_start() override;
  void room_start() override;
  void late_step() override;
  void game_end() override;
  void key_press(engine::Key key) override;
};

}  // namespace gemlash
