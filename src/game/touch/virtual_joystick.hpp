#pragma once
// The virtual joystick: a finger anywhere within 126 pixels of its centre
// steers it. The finger's offset, cut to 24 pixels, gives vj_x and vj_y from
// -1 to 1; past a fifth of the way each direction counts as held. The merged
// input does not read it (the hero's left and right are buttons): it is there
// for rooms that want a stick.
#include "game/touch/virtual_buttons.hpp"

namespace gemlash {

class obj_virtual_joystick : public VirtualControl {
  GEM_KIND(obj_virtual_joystick, VirtualControl)
 public:
  static constexpr double kCentreX = 42, kCentreY = 180;
  static constexpr double kDrawScale = 0.33;
  static constexpr double kRadius = 126;

  double radius_threshold = 24;  // the knob's travel, and a full push
  double vj_threshold = 0.2;     // a direction counts beyond this
  double vj_x = 0, vj_y = 0;
  int vj_right = 0, vj_right_previous = 0, vj_right_pressed = 0, vj_right_released = 0;
  int vj_left = 0, vj_left_previous = 0, vj_left_pressed = 0, vj_left_released = 0;
  int vj_up = 0, vj_up_previous = 0, vj_up_pressed = 0, vj_up_released = 0;
  int vj_down = 0, vj_down_previous = 0, vj_down_pressed = 0, vj_down_released = 0;

  obj_virtual_joystick();
  void create() override;
  GEM_FIELDS(radius_threshold, vj_threshold, vj_x, vj_y, vj_right, vj_right_previous,
             vj_right_pressed, vj_right_released, vj_left, vj_left_previous, vj_left_pressed,
             vj_left_released, vj_up, vj_up_previous, vj_up_pressed, vj_up_released, vj_down,
             vj_down_previous, vj_down_pressed, vj_down_released)

 protected:
  void read_touches() override;
  void draw_control() override;

 private:
  Sprite knob_;
};

}  // namespace gemlash
