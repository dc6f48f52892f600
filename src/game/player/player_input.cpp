/*
 * Folds keyboard, gamepad and touch input into the key_ fields. player_declare_input clears the
 * state; player_input then gathers touch copies, the gamepad choice, direction edges and button
 * states, and merges them last, since the merge reads all of these. Held directions carry over
 * from one call to the next.
 */
#include "game/player/player_input.hpp"

#include "game/core/globals.hpp"
#include "game/touch/virtual_buttons.hpp"

namespace gemlash {

using engine::Key;
using engine::PadButton;

namespace {

// Copies one on-screen button's three published fields; a button kind without
// an instance leaves them as they were.
template <class Button>
void copy_button(int& held, int& pressed, int& released) {
  const Button* b = engine::instance_first<Button>();
  if (!b) return;
  held = b->held, pressed = b->pressed, released = b->released;
}

}  // namespace

// With no pad connected the index falls back to slot 0, and gamepad_found tells that apart from a
// real pad in slot 0.
void PlayerInput::choose_gamepad(engine::Input& in) {
  gamepad_index = 0;
  gamepad_found = 0;
  for (int slot = 0; slot < engine::kPadSlots; ++slot)
    if (in.pad_connected(slot)) {
      gamepad_index = slot;
      gamepad_found = 1;
      break;
    }
  in.set_deadzone(gamepad_index, kStickDeadzone);
}

// The assignment resets only the PlayerInput part of an inheriting object. It also forgets held
// directions, so one still held on the pad counts as newly pressed in the next player_input.
void PlayerInput::player_declare_input() {
  *this = PlayerInput{};
  choose_gamepad(engine::Game::current().input());
}

// The five buttons the hero plays with; the shop button is not read.
void PlayerInput::read_touch_buttons() {
  copy_button<obj_virtual_right>(vj_right, vj_right_pressed, vj_right_released);
  copy_button<obj_virtual_left>(vj_left, vj_left_pressed, vj_left_released);
  copy_button<obj_virtual_jump>(vj_jump, vj_jump_pressed, vj_jump_released);
  copy_button<obj_virtual_attack>(vj_attack, vj_attack_pressed, vj_attack_released);
  copy_button<obj_virtual_pause>(vj_pause, vj_pause_pressed, vj_pause_released);
}

void PlayerInput::player_input() {
  if (global_state().mobile == 1) read_touch_buttons();

  engine::Input& in = engine::Game::current().input();
  // Choosing again each step picks up a pad connected during play; one in a lower slot takes over.
  choose_gamepad(in);
  const int pad = gamepad_index;

  // Must come before the new readings. A second call in the same step would make previous equal to
  // now and lose the edge.
  gamepad_right_previous = gamepad_right;
  gamepad_left_previous = gamepad_left;
  gamepad_up_previous = gamepad_up;
  gamepad_down_previous = gamepad_down;
  const double lx = in.pad_axis_lx(pad), ly = in.pad_axis_ly(pad);
  // Any nonzero tilt counts here; small ones are left to the deadzone set in choose_gamepad.
  gamepad_right = lx > 0 || in.pad_button(pad, PadButton::dpad_right);
  gamepad_left = lx < 0 || in.pad_button(pad, PadButton::dpad_left);
  gamepad_up = ly < 0 || in.pad_button(pad, PadButton::dpad_up);
  gamepad_down = ly > 0 || in.pad_button(pad, PadButton::dpad_down);
  // Held values 0, 1, 1, 0 over four steps give pressed in the second and released in the fourth.
  auto edges = [](int now, int previous, int& pressed, int& released) {
    pressed = !previous && now;
    released = previous && !now;
  };
  edges(gamepad_right, gamepad_right_previous, gamepad_right_pressed, gamepad_right_released);
  edges(gamepad_left, gamepad_left_previous, gamepad_left_pressed, gamepad_left_released);
  edges(gamepad_up, gamepad_up_previous, gamepad_up_pressed, gamepad_up_released);
  edges(gamepad_down, gamepad_down_previous, gamepad_down_pressed, gamepad_down_released);

  auto button = [&](PadButton b, int& held, int& pressed, int& released) {
    held = in.pad_button(pad, b);
    pressed = in.pad_button_pressed(pad, b);
    released = in.pad_button_released(pad, b);
  };
  button(PadButton::face1, gamepad_jump, gamepad_jump_pressed, gamepad_jump_released);
  button(PadButton::face3, gamepad_attack, gamepad_attack_pressed, gamepad_attack_released);
  button(PadButton::start, gamepad_pause, gamepad_pause_pressed, gamepad_pause_released);

  // Sources are merged without cancelling: left and right can both be 1, and a release on one
  // device is reported while another still holds the button.
  key_right = in.key(Key::right) || gamepad_right || vj_right;
  key_left = in.key(Key::left) || gamepad_left || vj_left;
  key_up = in.key(Key::up) || gamepad_up || vj_up;
  key_down = in.key(Key::down) || gamepad_down || vj_down;
  key_right_pressed = in.key_pressed(Key::right) || gamepad_right_pressed || vj_right_pressed;
  key_left_pressed = in.key_pressed(Key::left) || gamepad_left_pressed || vj_left_pressed;
  key_up_pressed = in.key_pressed(Key::up) || gamepad_up_pressed || vj_up_pressed;
  key_down_pressed = in.key_pressed(Key::down) || gamepad_down_pressed || vj_down_pressed;
  key_jump = in.key(Key::z) || gamepad_jump || vj_jump;
  key_jump_pressed = in.key_pressed(Key::z) || gamepad_jump_pressed || vj_jump_pressed;
  key_jump_release = in.key_released(Key::z) || gamepad_jump_released || vj_jump_released;
  key_attack_pressed = in.key_pressed(Key::x) || gamepad_attack_pressed || vj_attack_pressed;
  // Alt+Enter switches full screen; it is no pause.
  const bool enter = in.key_pressed(Key::enter) && !in.key(Key::alt);
  key_pause_pressed = enter || gamepad_pause_pressed || vj_pause_pressed;
}

}  // namespace gemlash
