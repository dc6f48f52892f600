/*
 * Translates SDL scancodes and controller buttons into the engine's own enums, without keeping
 * state. Runs of letters, digits and function keys are mapped by arithmetic, the rest by a switch.
 * Inputs without a counterpart give Key::none or an empty optional, which SdlInput takes as a sign
 * to ignore the event.
 */
#include "platform/sdl/sdl_keymap.hpp"

namespace platform {

namespace {

// Relies on engine::Key listing each run without gaps and in SDL's order: SDL_SCANCODE_C lies 2
// after A, so it becomes the key 2 after Key::a. Reordering that enum would silently remap keys.
engine::Key offset(engine::Key first, int n) {
  return static_cast<engine::Key>(static_cast<int>(first) + n);
}

}  // namespace

engine::Key key_from_scancode(SDL_Scancode sc) {
  using engine::Key;
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return offset(Key::a, sc - SDL_SCANCODE_A);
  // SDL orders the digit row 1..9, 0.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return offset(Key::num1, sc - SDL_SCANCODE_1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return offset(Key::f1, sc - SDL_SCANCODE_F1);
  switch (sc) {
    // Zero follows 9 in SDL, so counting on from num1 would not reach num0 by rule; it is matched
    // by itself.
    case SDL_SCANCODE_0:
      return Key::num0;
    case SDL_SCANCODE_LEFT:
      return Key::left;
    case SDL_SCANCODE_RIGHT:
      return Key::right;
    case SDL_SCANCODE_UP:
      return Key::up;
    case SDL_SCANCODE_DOWN:
      return Key::down;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return Key::enter;
    case SDL_SCANCODE_ESCAPE:
      return Key::escape;
    case SDL_SCANCODE_SPACE:
      return Key::space;
    case SDL_SCANCODE_BACKSPACE:
      return Key::backspace;
    case SDL_SCANCODE_TAB:
      return Key::tab;
    // Both sides share one key; SdlInput counts them, so letting go of one does not release the
    // other.
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return Key::shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return Key::control;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return Key::alt;
    default:
      return Key::none;
  }
}

std::optional<engine::PadButton> pad_button_from_sdl(int button) {
  using engine::PadButton;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::face1;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::face2;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::face3;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::face4;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::select;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::shoulder_left;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::shoulder_right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::dpad_up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::dpad_down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::dpad_left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::dpad_right;
    // The guide and stick-click buttons, among others, end up here.
    default:
      return std::nullopt;
  }
}

}  // namespace platform
