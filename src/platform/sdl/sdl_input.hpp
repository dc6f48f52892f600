#pragma once
// Input gathered from SDL events between two polls. Held keys are built from
// the key events themselves (SDL's keyboard state misses pushed events), and a
// press or release that happened since the last poll is reported even if the
// key went back before it. Game controllers take the lowest free of thirteen
// slots when plugged in and free it when pulled. Up to five fingers hold touch
// slots; a finger lifted before any poll saw it still counts as down for one
// poll, so a quick tap is not lost. On request the left mouse button stands in
// for touch point 0 while no finger holds it, so the touch build can be tried
// on a desktop.
#include <SDL.h>

#include <array>
#include <bitset>

#include "engine/input.hpp"
#include "engine/platform.hpp"
#include "platform/sdl/present_layout.hpp"

namespace platform {

// How window points map to GUI pixels (what present() last showed).
struct TouchMapping {
  engine::Size drawable;  // the window's size in drawable pixels
  ScreenRect shown;       // where the GUI layer lies in it
  engine::Size gui;       // the GUI layer's size
};

class SdlInput {
 public:
  explicit SdlInput(bool mouse_touch = false) : mouse_touch_(mouse_touch) {}
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput();

  // window: the window's size in its own coordinates, which mouse events use.
  void handle(const SDL_Event& e, engine::Size window);
  // Writes what happened since the last fill and starts a new interval.
  void fill(engine::InputFrame& frame, const TouchMapping& map);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    std::bitset<engine::kPadButtonCount> held, pressed, released;
  };
  struct Touch {
    bool active = false;
    bool mouse = false;     // held by the left mouse button
    bool reported = false;  // a poll has seen it down
    bool lifted = false;    // up, but to be reported down once more
    SDL_FingerID finger = 0;
    double nx = 0, ny = 0;  // 0..1 of the window
  };

  void key(SDL_Scancode sc, bool down);
  void pad_added(int device_index);
  void pad_removed(SDL_JoystickID id);
  void pad_button(SDL_JoystickID id, int button, bool down);
  Pad* pad(SDL_JoystickID id);
  void touch_down(int slot, bool mouse, SDL_FingerID finger, double nx, double ny);
  void touch_up(int slot, double nx, double ny);
  int finger_slot(SDL_FingerID finger) const;

  bool mouse_touch_;
  std::bitset<SDL_NUM_SCANCODES> scancodes_;
  std::array<int, engine::kKeyCount> key_downs_{};  // held scancodes per key
  std::bitset<engine::kKeyCount> pressed_, released_;
  std::array<Pad, engine::kPadSlots> pads_{};
  std::array<Touch, engine::kTouchPoints> touch_{};
};

}  // namespace platform
