/*
 * Gathers SDL events into state that lasts between polls and hands it over one frame at a time.
 * handle() sends each event to the key, pad or touch code, which updates what is held and records
 * presses and releases as they happen. fill() copies both into the frame, then clears only the
 * presses and releases, so held state carries on into the next interval. A touch slot passes
 * through both calls: its down and up come from events, but fill() marks it reported and frees one
 * that was lifted early.
 */
#include "platform/sdl/sdl_input.hpp"

#include <algorithm>

#include "platform/sdl/sdl_keymap.hpp"

namespace platform {

namespace {

// SDL axes run from -32768 to 32767, so full left divides to slightly below -1 and the clamp
// brings it back to -1.
double axis(SDL_GameController* c, SDL_GameControllerAxis a) {
  return std::clamp(SDL_GameControllerGetAxis(c, a) / 32767.0, -1.0, 1.0);
}

}  // namespace

SdlInput::~SdlInput() {
  for (Pad& p : pads_)
    if (p.controller) SDL_GameControllerClose(p.controller);
}

void SdlInput::handle(const SDL_Event& e, engine::Size window) {
  // Mouse events come in window coordinates while finger events are already fractions, so only the
  // mouse needs this: x = 288 in a window 1152 wide gives 0.25. A window without size gives 0
  // instead of a division by zero.
  const auto norm = [&](int x, int y, double& nx, double& ny) {
    nx = window.width > 0 ? static_cast<double>(x) / window.width : 0;
    ny = window.height > 0 ? static_cast<double>(y) / window.height : 0;
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) key(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
      break;
    // SDL gives a device index here but an instance id on removal, so the two numbers cannot be
    // compared.
    case SDL_CONTROLLERDEVICEADDED:
      pad_added(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      pad_removed(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      pad_button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_FINGERDOWN: {
      // A finger id already held restarts its own slot, otherwise the first inactive one is taken.
      // With all slots in use the finger is dropped, and its later motion and lift find no slot
      // either.
      int slot = finger_slot(e.tfinger.fingerId);
      if (slot < 0) {
        const auto free =
            std::find_if(touch_.begin(), touch_.end(), [](const Touch& t) { return !t.active; });
        slot = free == touch_.end() ? -1 : static_cast<int>(free - touch_.begin());
      }
      if (slot >= 0) touch_down(slot, false, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int slot = finger_slot(e.tfinger.fingerId);
      if (slot < 0) break;
      if (e.type == SDL_FINGERUP) {
        touch_up(slot, e.tfinger.x, e.tfinger.y);
      } else {
        touch_[slot].nx = e.tfinger.x, touch_[slot].ny = e.tfinger.y;
      }
      break;
    }
    // Touches also arrive as mouse events marked SDL_TOUCH_MOUSEID: those are
    // already counted as fingers.
    case SDL_MOUSEBUTTONDOWN:
      if (mouse_touch_ && e.button.which != SDL_TOUCH_MOUSEID &&
          e.button.button == SDL_BUTTON_LEFT && !touch_[0].active) {
        double nx, ny;
        norm(e.button.x, e.button.y, nx, ny);
        touch_down(0, true, 0, nx, ny);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // The mouse flag keeps a button release from ending a touch that a finger holds in slot 0.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
          touch_[0].active && touch_[0].mouse) {
        double nx, ny;
        norm(e.button.x, e.button.y, nx, ny);
        touch_up(0, nx, ny);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && touch_[0].active && touch_[0].mouse)
        norm(e.motion.x, e.motion.y, touch_[0].nx, touch_[0].ny);
      break;
    default:
      break;
  }
}

void SdlInput::key(SDL_Scancode sc, bool down) {
  // Only real changes pass, so the count below stays balanced: a release whose press was not seen
  // cannot push it under zero.
  if (sc < 0 || sc >= SDL_NUM_SCANCODES || scancodes_[sc] == down) return;
  scancodes_[sc] = down;
  const engine::Key k = key_from_scancode(sc);
  if (k == engine::Key::none) return;
  // Two physical keys may name one game key (both shifts): it is held while
  // either is, and pressed or released only at the first and last.
  int& n = key_downs_[static_cast<int>(k)];
  // Left shift down takes n from 0 to 1 and records a press; right shift makes it 2. Letting go of
  // one leaves 1, and the other brings 0 and records the release.
  if (down && n++ == 0) pressed_.set(static_cast<int>(k));
  if (!down && --n == 0) released_.set(static_cast<int>(k));
}

SdlInput::Pad* SdlInput::pad(SDL_JoystickID id) {
  for (Pad& p : pads_)
    if (p.controller && p.id == id) return &p;
  return nullptr;
}

void SdlInput::pad_added(int device_index) {
  const auto free =
      std::find_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.controller; });
  if (free == pads_.end()) return;
  SDL_GameController* c = SDL_GameControllerOpen(device_index);
  if (!c) return;
  *free = Pad{};
  free->controller = c;
  // Later events name the pad by this instance id, which is what pad() searches for.
  free->id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
}

void SdlInput::pad_removed(SDL_JoystickID id) {
  if (Pad* p = pad(id)) {
    // Close before the reset, which wipes the slot's only pointer to the controller.
    SDL_GameControllerClose(p->controller);
    *p = Pad{};
  }
}

void SdlInput::pad_button(SDL_JoystickID id, int button, bool down) {
  Pad* p = pad(id);
  const auto b = pad_button_from_sdl(button);
  if (!p || !b) return;
  const auto i = static_cast<std::size_t>(*b);
  if (p->held[i] == down) return;
  p->held[i] = down;
  (down ? p->pressed : p->released).set(i);
}

int SdlInput::finger_slot(SDL_FingerID finger) const {
  // A lifted touch no longer matches, so if its id comes back before the next poll the new contact
  // gets a slot of its own.
  for (int i = 0; i < engine::kTouchPoints; ++i)
    if (touch_[i].active && !touch_[i].mouse && !touch_[i].lifted && touch_[i].finger == finger)
      return i;
  return -1;
}

void SdlInput::touch_down(int slot, bool mouse, SDL_FingerID finger, double nx, double ny) {
  touch_[slot] = Touch{true, mouse, false, false, finger, nx, ny};
}

void SdlInput::touch_up(int slot, double nx, double ny) {
  Touch& t = touch_[slot];
  t.nx = nx, t.ny = ny;
  // Once a poll has seen the touch its slot can be freed at once; otherwise it stays active until
  // fill() has shown it.
  if (t.reported)
    t = Touch{};
  else
    t.lifted = true;
}

void SdlInput::fill(engine::InputFrame& frame, const TouchMapping& map) {
  frame = engine::InputFrame{};
  // Taken from the counts, so a key tapped between two polls shows as pressed and released but not
  // held.
  for (int k = 1; k < engine::kKeyCount; ++k) frame.held[k] = key_downs_[k] > 0;
  frame.pressed = pressed_;
  frame.released = released_;
  pressed_.reset(), released_.reset();

  for (int s = 0; s < engine::kPadSlots; ++s) {
    Pad& p = pads_[s];
    if (!p.controller) continue;
    engine::PadFrame& f = frame.pads[s];
    f.connected = true;
    f.held = p.held, f.pressed = p.pressed, f.released = p.released;
    // Sticks are read here at poll time, since handle() takes no axis events.
    f.axis_lx = axis(p.controller, SDL_CONTROLLER_AXIS_LEFTX);
    f.axis_ly = axis(p.controller, SDL_CONTROLLER_AXIS_LEFTY);
    p.pressed.reset(), p.released.reset();
  }

  for (int i = 0; i < engine::kTouchPoints; ++i) {
    Touch& t = touch_[i];
    if (!t.active) continue;
    // Touches are stored as window fractions and mapped only now, so they follow the layout passed
    // to this call.
    const GuiPoint g = window_to_gui(t.nx, t.ny, map.drawable, map.shown, map.gui);
    frame.touch[i] = {true, g.x, g.y};
    if (t.lifted)
      t = Touch{};
    else
      t.reported = true;
  }
}

}  // namespace platform
