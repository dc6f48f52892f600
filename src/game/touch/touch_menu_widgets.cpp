/*
 * Turns touches into state that a menu polls. Each early_step reads the touch points and updates
 * touched, and for the slider value as well; the menu then reads the result and resets it through
 * handler 0. The free functions at the end let a menu work with ids instead of pointers, so a
 * widget that no longer exists is passed over.
 */
#include "game/touch/touch_menu_widgets.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/math.hpp"

namespace gemlash {

namespace {

// The widgets' shared handlers.
template <class W>
void widget_handler(W& w, int n) {
  // Other numbers do nothing. Clearing active leaves touched as it was.
  if (n == 0) w.touched = 0;
  if (n == 1) w.active = 0;
  if (n == 2) w.active = 1;
}

}  // namespace

// The plain button is a one-pixel area, scaled by its menu to the size it
// covers (the world map's hidden 28 x 28 world areas).
obj_touch_menu_button::obj_touch_menu_button() : obj_touch_menu_button("sp_touch_menu_button") {}

obj_touch_menu_button::obj_touch_menu_button(const char* sprite) {
  sprite_index = engine::sprite(sprite);
  image_speed = 0;
}

// Only a touch that begins on the button counts, so a finger sliding onto it does nothing. The
// mark outlasts the finger and also stays if the button is made inactive, since active guards new
// touches alone.
void obj_touch_menu_button::early_step() {
  const engine::Input& in = game().input();
  if (active)
    for (int t = 0; t < engine::kTouchPoints; ++t)
      if (in.touch_pressed(t) && covers_point(in.touch_x(t), in.touch_y(t))) touched = 1;
  image_speed = 0;
  image_index = touched ? 1 : 0;
}

void obj_touch_menu_button::handler(int n) {
  widget_handler(*this, n);
  // Chosen again here so that the picture follows a cleared mark at once, without waiting for the
  // next early_step.
  image_index = touched ? 1 : 0;
}

obj_touch_sound_slider::obj_touch_sound_slider() {
  sprite_index = engine::sprite("sp_touch_sound_slider");
  image_speed = 0;
  visible = false;
}

void obj_touch_sound_slider::early_step() {
  if (!active) return;
  const engine::Input& in = game().input();
  int t = 0;
  while (t < engine::kTouchPoints && !in.touch_down(t)) ++t;
  // The search stops at the lowest down touch, so a second finger with a higher index is ignored.
  if (t == engine::kTouchPoints) {
    touched = 0;
    return;
  }
  const double tx = in.touch_x(t), ty = in.touch_y(t);
  if (covers_point(tx, ty)) touched = 1;
  // Once the strip has been touched, the finger may leave it and still move the value.
  if (!touched) return;
  // Across the strip from its left edge to its right edge, in tenths.
  const double left = bbox_left(), width = bbox_right() + 1 - left;
  // The 1 added to the width counts the right edge's own pixel. With left 100 and width 93, a
  // touch at 140 gives 40 / 93, about 0.43, which rounds to 0.4.
  const double fraction = width > 0 ? (tx - left) / width : 0;
  // The clamp matters when the finger is dragged past an end: a fraction of 1.2 gives 1, and a
  // negative one gives 0.
  value = std::clamp(engine::round_half_up(fraction * 10) / 10, 0.0, 1.0);
}

void obj_touch_sound_slider::draw_gui() {
  engine::draw_sprite_ext(sprite_index, touched ? 1 : 0, x, y, image_xscale, image_yscale, 0,
                          engine::c_white, 1);
  char text[8];
  // A value from 0 to 1 needs three characters and the terminator; snprintf cuts anything longer
  // to fit.
  std::snprintf(text, sizeof text, "%.1f", value);
  engine::draw_set_color(engine::c_white);
  engine::draw_text(x, y, text);
}

void obj_touch_sound_slider::handler(int n) { widget_handler(*this, n); }

engine::InstanceId create_menu_slider(double x, double y, int depth, double value) {
  auto* s = engine::Game::current().create<obj_touch_sound_slider>(x, y);
  s->depth = depth;
  s->image_xscale = obj_touch_sound_slider::kWidth;
  s->image_yscale = obj_touch_sound_slider::kHeight;
  // While inactive, early_step returns at once, so the value stays as given until handler 2 wakes
  // the slider.
  s->active = 0;
  s->value = value;
  return s->id();
}

bool button_touched(engine::InstanceId button) {
  auto* b = engine::Game::current().find<obj_touch_menu_button>(button);
  // An id that finds no button counts as not touched.
  return b && b->touched;
}

void show_buttons(std::initializer_list<engine::InstanceId> buttons, bool on) {
  for (engine::InstanceId id : buttons)
    if (engine::Instance* b = engine::Game::current().find(id)) b->visible = on;
}

void clear_touched(std::initializer_list<engine::InstanceId> buttons) {
  // Goes through the handler rather than the field, so it serves buttons and sliders alike and
  // also resets a button's picture.
  for (engine::InstanceId id : buttons)
    if (engine::Instance* b = engine::Game::current().find(id)) b->handler(0);
}

void register_touch_menu_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_touch_menu_button>();
  k.add<obj_mobilebutton_play>();
  k.add<obj_mobilebutton_settings>();
  k.add<obj_mobilebutton_quit>();
  k.add<obj_mobilebutton_quorvel>();
  k.add<obj_mobilebutton_back>();
  k.add<obj_mobilebutton_fileselect>();
  k.add<obj_mobilebutton_play1>();
  k.add<obj_mobilebutton_delete>();
  k.add<obj_mobilebutton_yes>();
  k.add<obj_mobilebutton_no>();
  k.add<obj_mobilebutton_resume>();
  k.add<obj_mobilebutton_options>();
  k.add<obj_mobilebutton_exit>();
  k.add<obj_touch_sound_slider>();
}

}  // namespace gemlash
