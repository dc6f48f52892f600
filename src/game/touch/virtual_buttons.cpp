/*
 * Draws the on-screen controls and turns touches into held, pressed and released flags. Each
 * early_step clears the touch mark, lets read_touches look for a finger, then starts or cancels
 * the fade-out; draw_gui moves the opacity and draws. Concrete buttons differ mainly in sprite,
 * field names and place, which their create works out from the GUI size.
 */
#include "game/touch/virtual_buttons.hpp"

#include <cmath>

#include "game/touch/gui_creator.hpp"
#include "game/touch/virtual_joystick.hpp"

namespace gemlash {

namespace {
// The GUI size the button positions are written for; gui_dx and gui_dy give what the real GUI has
// beyond it.
constexpr double kDesignWidth = 384, kDesignHeight = 216;
}  // namespace

// ---------------------------------------------------------------- every control

VirtualControl::VirtualControl() {
  depth = kDepth;
  image_speed = 0;  // the frame is chosen, never animated
}

double VirtualControl::gui_dx() const { return game().gui_width() - kDesignWidth; }
double VirtualControl::gui_dy() const { return game().gui_height() - kDesignHeight; }

void VirtualControl::place(double gx, double gy) {
  // Left-handed play mirrors x alone: in a GUI 384 wide, 32 becomes 352.
  x = global.left_handed == 1 ? game().gui_width() - gx : gx;
  y = gy;
}

// Gives the index of the first down touch closer than reach, or -1. As a side effect any down
// touch it meets, however far away, sets is_being_touched, so a finger anywhere on the screen
// keeps the control from fading.
int VirtualControl::find_touch(double reach) {
  const engine::Input& in = game().input();
  for (int i = 0; i < engine::kTouchPoints; ++i) {
    if (!in.touch_down(i)) continue;
    is_being_touched = 1;
    if (std::hypot(in.touch_x(i) - x, in.touch_y(i) - y) < reach) return i;
  }
  return -1;
}

void VirtualControl::early_step() {
  is_being_touched = 0;
  // Must come between the reset and the test: find_touch, called from here, is what sets the mark
  // again.
  read_touches();
  if (is_being_touched == 0) {
    // begin_fade makes the timer start once, at the first step without a touch; restarting it
    // every step would keep it from running out.
    if (begin_fade == 0) {
      begin_fade = 1;
      timer[0] = static_cast<int>(std::lround(kFadeSeconds * game().room_speed()));
    }
  } else {
    fading = 0;
    begin_fade = 0;
    // Drops a countdown still under way, so it cannot start the fade under a finger.
    timer[0] = -1;
  }
}

void VirtualControl::timer_event(int n) {
  if (n == 0) fading = 1;
}

// Each call covers a fixed share of the distance left, so the change is quick at first and slows
// near its end. It runs from draw_gui, so its pace follows the drawing, not the steps.
void VirtualControl::advance_fade() {
  if (fading == 0)
    fade_alpha += (max_alpha - fade_alpha) * kShowShare;
  else
    fade_alpha -= fade_alpha * kHideShare;
}

void VirtualControl::draw_gui() {
  advance_fade();
  draw_control();
}

void VirtualControl::draw_control() {
  engine::draw_sprite_ext(sprite_index, frame(), x, y, image_xscale, image_yscale, 0,
                          engine::c_white, fade_alpha);
}

void VirtualControl::visit_fields(engine::FieldVisitor& v) {
  v("radius", radius);
  v("is_being_touched", is_being_touched);
  v("fade_alpha", fade_alpha);
  v("max_alpha", max_alpha);
  v("fading", fading);
  v("begin_fade", begin_fade);
}

// ---------------------------------------------------------------- buttons

VirtualButton::VirtualButton(const char* sprite_name, Names names) : names_(names) {
  sprite_index = engine::sprite(sprite_name);
}

void VirtualButton::read_touches() {
  // Must be copied before held is overwritten, as the two flags below compare the steps. A finger
  // down for two steps gives pressed 1, then 0 with held still 1, and released 1 on the step after
  // it lifts.
  previous = held;
  held = find_touch(radius) >= 0 ? 1 : 0;
  pressed = held && !previous;
  released = previous && !held;
  if (pressed) on_press();
}

void VirtualButton::visit_fields(engine::FieldVisitor& v) {
  VirtualControl::visit_fields(v);
  // The names come from each kind, so the shared flags appear as vj_left, vj_jump and so on.
  v(names_.held, held);
  v(names_.pressed, pressed);
  v(names_.released, released);
  v(names_.previous, previous);
}

void PlayButton::set_up(double gx, double gy) {
  image_xscale = image_yscale = kScale;
  // Replaces whatever position the button was created at.
  place(gx, gy);
  radius = sprite_width() * kScale / 2;
}

obj_virtual_left::obj_virtual_left()
    : PlayButton("sp_virtual_left",
                 {"vj_left", "vj_left_pressed", "vj_left_released", "vj_left_previous"}) {}
// No gui_dx here: the left pair keeps its distance from the left edge however wide the GUI is.
void obj_virtual_left::create() { set_up(32, kBottomRow + gui_dy()); }

obj_virtual_right::obj_virtual_right()
    : PlayButton("sp_virtual_right",
                 {"vj_right", "vj_right_pressed", "vj_right_released", "vj_right_previous"}) {}
void obj_virtual_right::create() { set_up(104, kBottomRow + gui_dy()); }

obj_virtual_attack::obj_virtual_attack()
    : PlayButton("sp_virtual_attack",
                 {"vj_attack", "vj_attack_pressed", "vj_attack_released", "vj_attack_previous"}) {}
void obj_virtual_attack::create() { set_up(292 + gui_dx(), kBottomRow + gui_dy()); }

obj_virtual_jump::obj_virtual_jump()
    : PlayButton("sp_virtual_jump",
                 {"vj_jump", "vj_jump_pressed", "vj_jump_released", "vj_jump_previous"}) {}
// Adding gui_dx holds the distance to the right edge: in a GUI 480 wide, gui_dx is 96 and x is
// 447, still 33 from the edge as 351 is from 384.
void obj_virtual_jump::create() { set_up(351 + gui_dx(), kJumpRow + gui_dy()); }

void TopButton::set_up(double gx, double scale) {
  image_xscale = image_yscale = scale;
  // Without gui_dy the row stays at the top when the GUI is taller.
  place(gx, kTopY);
  radius = sprite_width() * scale * kReach;
}

obj_virtual_pause::obj_virtual_pause()
    : TopButton("sp_virtual_pause",
                {"vj_pause", "vj_pause_pressed", "vj_pause_released", "vj_pause_previous"}) {}
// Half the extra width keeps it near the middle: 190 of 384 becomes 238 of 480.
void obj_virtual_pause::create() { set_up(190 + gui_dx() / 2, kScale); }

obj_virtual_shop::obj_virtual_shop()
    : TopButton("sp_virtual_shop",
                {"vj_shop", "vj_shop_pressed", "vj_shop_released", "vj_shop_previous"}) {}
void obj_virtual_shop::create() { set_up(game().room_width() / 2.0 - sprite_width(), kScale); }

// Only a touch that lands opens the page: holding the finger opens nothing more.
void obj_virtual_shop::on_press() { game().platform().open_url(kAddress); }

void register_touch_kinds() {
  auto& k = engine::Kinds::registry();
  k.add<obj_virtual_left>();
  k.add<obj_virtual_right>();
  k.add<obj_virtual_attack>();
  k.add<obj_virtual_jump>();
  k.add<obj_virtual_pause>();
  k.add<obj_virtual_shop>();
  k.add<obj_virtual_joystick>();
  // Included here so that one call registers the key regions along with the controls above.
  register_gui_creator_kinds();
}

}  // namespace gemlash
