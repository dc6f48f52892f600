#pragma once
// The two widgets the touch menus are built from. Both read the touch points
// in GUI pixels and stand in GUI pixels themselves (the menus place them
// there and they draw on the GUI layer).
//
// The touch button remembers that a new touch landed on it until the menu
// that owns it has acted and cleared it; the slider turns a finger's place
// along a strip into a value from 0 to 1 in tenths. Handlers, both: 0 clears
// `touched`, 1 clears `active`, 2 sets `active`.
#include <initializer_list>

#include "game/core/object.hpp"

namespace gemlash {

class obj_touch_menu_button : public Object {
  GEM_KIND(obj_touch_menu_button, Object)
 public:
  int active = 1;   // 1: reacts to touches
  int touched = 0;  // a new touch landed on it; cleared only by handler 0

  obj_touch_menu_button();
  void early_step() override;
  void draw() override {}  // on the GUI layer only
  void draw_gui() override { draw_self(); }
  void handler(int n) override;
  GEM_FIELDS(active, touched)

 protected:
  explicit obj_touch_menu_button(const char* sprite);
};

// The labelled buttons of the menus: a touch button with its own picture.
#define GEM_MOBILE_BUTTON(Name, Sprite)       \
  class Name : public obj_touch_menu_button { \
    GEM_KIND(Name, obj_touch_menu_button)     \
   public:                                    \
    Name() : obj_touch_menu_button(Sprite) {} \
  };

GEM_MOBILE_BUTTON(obj_mobilebutton_play, "sp_button_play")
GEM_MOBILE_BUTTON(obj_mobilebutton_settings, "sp_button_settings")
GEM_MOBILE_BUTTON(obj_mobilebutton_quit, "sp_button_quit")
GEM_MOBILE_BUTTON(obj_mobilebutton_quorvel, "sp_button_quorvel")
GEM_MOBILE_BUTTON(obj_mobilebutton_back, "sp_button_back")
GEM_MOBILE_BUTTON(obj_mobilebutton_fileselect, "sp_button_new_game")
GEM_MOBILE_BUTTON(obj_mobilebutton_play1, "sp_button_play1")
GEM_MOBILE_BUTTON(obj_mobilebutton_delete, "sp_button_delete")
GEM_MOBILE_BUTTON(obj_mobilebutton_yes, "sp_button_yes")
GEM_MOBILE_BUTTON(obj_mobilebutton_no, "sp_button_no")
GEM_MOBILE_BUTTON(obj_mobilebutton_resume, "sp_button_resume")
GEM_MOBILE_BUTTON(obj_mobilebutton_options, "sp_button_options")
GEM_MOBILE_BUTTON(obj_mobilebutton_exit, "sp_button_exit")
#undef GEM_MOBILE_BUTTON

// Invisible: the menu draws the volume bar under it.
class obj_touch_sound_slider : public Object {
  GEM_KIND(obj_touch_sound_slider, Object)
 public:
  static constexpr double kWidth = 93, kHeight = 11;  // the strip over a volume bar

  int active = 1;    // 1: follows touches (the menus create it with 0)
  int touched = 0;   // from the first down touch on the strip until no touch is down
  double value = 0;  // 0 to 1 in tenths

  obj_touch_sound_slider();
  void early_step() override;
  void draw() override {}
  void draw_gui() override;
  void handler(int n) override;
  GEM_FIELDS(active, touched, value)
};

// ---- how the menus hold their buttons (by id) ----

// A button of kind K at a GUI position, hidden until its menu shows it.
template <class K>
engine::InstanceId create_menu_button(double x, double y, int depth) {
  K* b = engine::Game::current().create<K>(x, y);
  b->depth = depth;
  b->visible = false;
  return b->id();
}
// A slider scaled over a volume bar, inactive, holding a volume.
engine::InstanceId create_menu_slider(double x, double y, int depth, double value);
bool button_touched(engine::InstanceId button);
void show_buttons(std::initializer_list<engine::InstanceId> buttons, bool on);
// Handler 0 on each: every tap acts once.
void clear_touched(std::initializer_list<engine::InstanceId> buttons);

void register_touch_menu_kinds();

}  // namespace gemlash
