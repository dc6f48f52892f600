#pragma once
// The merged input: keyboard, the first connected gamepad and the on-screen
// buttons folded into one set of key_ fields on the instance that reads them.
// The hero and the menus run the same two scripts on their own instances.
#include "engine/engine.hpp"

namespace gemlash {

class PlayerInput {
 public:
  static constexpr double kStickDeadzone = 0.5;

  // Gamepad choice: the first connected of slots 0..12, else 0.
  int gamepad_index = 0, gamepad_found = 0;

  // Gamepad directions: held, held in the previous step, and the edges
  // between the two (worked out here, not taken from the platform).
  int gamepad_right = 0, gamepad_right_previous = 0, gamepad_right_pressed = 0,
      gamepad_right_released = 0;
  int gamepad_left = 0, gamepad_left_previous = 0, gamepad_left_pressed = 0,
      gamepad_left_released = 0;
  int gamepad_up = 0, gamepad_up_previous = 0, gamepad_up_pressed = 0, gamepad_up_released = 0;
  int gamepad_down = 0, gamepad_down_previous = 0, gamepad_down_pressed = 0,
      gamepad_down_released = 0;

  // Gamepad buttons, as the platform reports them this step.
  int gamepad_jump = 0, gamepad_jump_pressed = 0, gamepad_jump_released = 0;
  int gamepad_attack = 0, gamepad_attack_pressed = 0, gamepad_attack_released = 0;
  int gamepad_pause = 0, gamepad_pause_pressed = 0, gamepad_pause_released = 0;

  // Copied from the on-screen buttons in the touch build. Up and down have no
  // button and stay 0.
  int vj_right = 0, vj_right_pressed = 0, vj_right_released = 0;
  int vj_left = 0, vj_left_pressed = 0, vj_left_released = 0;
  int vj_up = 0, vj_up_pressed = 0, vj_up_released = 0;
  int vj_down = 0, vj_down_pressed = 0, vj_down_released = 0;
  int vj_jump = 0, vj_jump_pressed = 0, vj_jump_released = 0;
  int vj_attack = 0, vj_attack_pressed = 0, vj_attack_released = 0;
  int vj_pause = 0, vj_pause_pressed = 0, vj_pause_released = 0;

  // What gameplay reads.
  int key_right = 0, key_left = 0, key_up = 0, key_down = 0;
  int key_right_pressed = 0, key_left_pressed = 0, key_up_pressed = 0, key_down_pressed = 0;
  int key_jump = 0, key_jump_pressed = 0, key_jump_release = 0;
  int key_attack_pressed = 0;
  int key_pause_pressed = 0;

  // Zeroes every field and chooses the gamepad.
  void player_declare_input();
  // Refreshes every field for this step; run once per step before any key_ read.
  void player_input();

 private:
  void choose_gamepad(engine::Input& in);
  void read_touch_buttons();
};

}  // namespace gemlash

// The input fields in a kind's GEM_FIELDS list.
#define GEM_PLAYER_INPUT_FIELDS                                                               \
  gamepad_index, gamepad_found, gamepad_right, gamepad_right_previous, gamepad_right_pressed, \
      gamepad_right_released, gamepad_left, gamepad_left_previous, gamepad_left_pressed,      \
      gamepad_left_released, gamepad_up, gamepad_up_previous, gamepad_up_pressed,             \
      gamepad_up_released, gamepad_down, gamepad_down_previous, gamepad_down_pressed,         \
      gamepad_down_released, gamepad_jump, gamepad_jump_pressed, gamepad_jump_released,       \
      gamepad_attack, gamepad_attack_pressed, gamepad_attack_released, gamepad_pause,         \
      gamepad_pause_pressed, gamepad_pause_released, vj_right, vj_right_pressed,              \
      vj_right_released, vj_left, vj_left_pressed, vj_left_released, vj_up, vj_up_pressed,    \
      vj_up_released, vj_down, vj_down_pressed, vj_down_released, vj_jump, vj_jump_pressed,   \
      vj_jump_released, vj_attack, vj_attack_pressed, vj_attack_released, vj_pause,           \
      vj_pause_pressed, vj_pause_released, key_right, key_left, key_up, key_down,             \
      key_right_pressed, key_left_pressed, key_up_pressed, key_down_pressed, key_jump,        \
      key_jump_pressed, key_jump_release, key_attack_pressed, key_pause_pressed
