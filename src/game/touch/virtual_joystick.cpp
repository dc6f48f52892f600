/*
 * Turns a finger's offset from the stick's centre into two analogue values and four held
 * directions with their press and release edges. Creation places the stick and sets its reach;
 * read_touches compares the new directions with those it saved, and draw_control puts the knob
 * where vj_x and vj_y say.
 */
#include "game/touch/virtual_joystick.hpp"

#include <algorithm>
#include <cmath>

namespace gemlash {

obj_virtual_joystick::obj_virtual_joystick() {
  sprite_index = engine::sprite("sp_vj_base");
  knob_ = engine::sprite("sp_vj_center");
}

void obj_virtual_joystick::create() {
  place(kCentreX, kCentreY);
  radius = kRadius;
}

void obj_virtual_joystick::read_touches() {
  vj_right_previous = vj_right;
  vj_left_previous = vj_left;
  vj_up_previous = vj_up;
  vj_down_previous = vj_down;

  // With no finger in reach both stay 0, so directions that were held come out as released below.
  vj_x = vj_y = 0;
  const int t = find_touch(radius);
  if (t >= 0) {
    const engine::Input& in = game().input();
    double ox = in.touch_x(t) - x, oy = in.touch_y(t) - y;
    const double length = std::hypot(ox, oy);
    // A finger 30 right of and 40 below the centre is 50 away: scaled by 24 / 50 it gives vj_x 0.6
    // and vj_y 0.8, so right and down are both held.
    if (length > radius_threshold) {
      ox *= radius_threshold / length;
      oy *= radius_threshold / length;
    }
    vj_x = std::clamp(ox / radius_threshold, -1.0, 1.0);
    vj_y = std::clamp(oy / radius_threshold, -1.0, 1.0);
  }
  // y grows downward: a finger above the centre is up.
  vj_right = vj_x > vj_threshold, vj_left = vj_x < -vj_threshold;
  vj_down = vj_y > vj_threshold, vj_up = vj_y < -vj_threshold;

  const auto edges = [](int now, int before, int& pressed, int& released) {
    pressed = now && !before;
    released = before && !now;
  };
  edges(vj_right, vj_right_previous, vj_right_pressed, vj_right_released);
  edges(vj_left, vj_left_previous, vj_left_pressed, vj_left_released);
  edges(vj_up, vj_up_previous, vj_up_pressed, vj_up_released);
  edges(vj_down, vj_down_previous, vj_down_pressed, vj_down_released);
}

void obj_virtual_joystick::draw_control() {
  engine::draw_sprite_ext(sprite_index, 0, x, y, kDrawScale, kDrawScale, 0, engine::c_white,
                          fade_alpha);
  engine::draw_sprite_ext(knob_, 0, x + vj_x * radius_threshold, y + vj_y * radius_threshold,
                          kDrawScale, kDrawScale, 0, engine::c_white, fade_alpha);
}

}  // namespace gemlash
