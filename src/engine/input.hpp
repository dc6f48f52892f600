#pragma once
// Input as the game sees it: one snapshot per step of the keyboard, thirteen
// gamepad slots and five touch points, with the presses and releases of the
// step. Platforms fill an InputFrame; the runtime adds screen rectangles that
// act as keys and the stick dead zones.
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class Key : std::uint8_t {
  none,
  left,
  right,
  up,
  down,
  enter,
  escape,
  space,
  backspace,
  tab,
  shift,
  control,
  alt,
  a,
  b,
  c,
  d,
  e,
  f,
  g,
  h,
  i,
  j,
  k,
  l,
  m,
  n,
  o,
  p,
  q,
  r,
  s,
  t,
  u,
  v,
  w,
  x,
  y,
  z,
  num0,
  num1,
  num2,
  num3,
  num4,
  num5,
  num6,
  num7,
  num8,
  num9,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  count
};
inline constexpr int kKeyCount = static_cast<int>(Key::count);

std::string_view key_name(Key k);
std::optional<Key> key_from_name(std::string_view name);

enum class PadButton : std::uint8_t {
  face1,  // bottom (A)
  face2,  // right (B)
  face3,  // left (X)
  face4,  // top (Y)
  start,
  select,
  shoulder_left,
  shoulder_right,
  dpad_up,
  dpad_down,
  dpad_left,
  dpad_right,
  count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::count);
inline constexpr int kPadSlots = 13;
inline constexpr int kTouchPoints = 5;

std::string_view pad_button_name(PadButton b);
std::optional<PadButton> pad_button_from_name(std::string_view name);

struct PadFrame {
  bool connected = false;
  std::bitset<kPadButtonCount> held, pressed, released;
  double axis_lx = 0, axis_ly = 0;  // -1..1
};

struct TouchFrame {
  bool down = false;
  double x = 0, y = 0;  // GUI coordinates
};

// What a platform reports for one step.
struct InputFrame {
  std::bitset<kKeyCount> held, pressed, released;
  std::array<PadFrame, kPadSlots> pads{};
  std::array<TouchFrame, kTouchPoints> touch{};
  // In this step the system took the game away from the player: the window
  // lost the focus, or a phone is sending the game to the background.
  bool suspend_notice = false;
};

// Presses and releases of keys and pad buttons from one step's held input
// and the step before.
void set_edges(InputFrame& now, const InputFrame& before);

class Input {
 public:
  // Takes the platform's frame for the new step; touch edges and the screen
  // rectangles are worked out here.
  void begin_step(const InputFrame& frame);

  bool key(Key k) const { return held(k); }
  bool key_pressed(Key k) const { return pressed_[idx(k)]; }
  bool key_released(Key k) const { return released_[idx(k)]; }
  bool any_key_pressed() const { return pressed_.any(); }

  bool pad_connected(int slot) const { return valid(slot) && frame_.pads[slot].connected; }
  bool pad_button(int slot, PadButton b) const {
    return valid(slot) && frame_.pads[slot].held[bi(b)];
  }
  bool pad_button_pressed(int slot, PadButton b) const {
    return valid(slot) && frame_.pads[slot].pressed[bi(b)];
  }
  bool pad_button_released(int slot, PadButton b) const {
    return valid(slot) && frame_.pads[slot].released[bi(b)];
  }
  // Stick axes read as 0 below the slot's dead zone.
  double pad_axis_lx(int slot) const;
  double pad_axis_ly(int slot) const;
  void set_deadzone(int slot, double dz) {
    if (valid(slot)) deadzone_[slot] = dz;
  }

  bool touch_down(int i) const { return i >= 0 && i < kTouchPoints && frame_.touch[i].down; }
  bool touch_pressed(int i) const { return touch_down(i) && !prev_touch_[i]; }
  bool touch_released(int i) const {
    return i >= 0 && i < kTouchPoints && !frame_.touch[i].down && prev_touch_[i];
  }
  double touch_x(int i) const { return frame_.touch[i].x; }
  bool suspend_notice() const { return frame_.suspend_notice; }
  double touch_y(int i) const { return frame_.touch[i].y; }

  // A screen rectangle (GUI coordinates) that holds a key while touched.
  int add_screen_key(double x, double y, double w, double h, Key k);
  void remove_screen_key(int id);
  void clear_screen_keys() { screen_keys_.clear(); }

  const InputFrame& frame() const { return frame_; }

 private:
  static int idx(Key k) { return static_cast<int>(k); }
  static int bi(PadButton b) { return static_cast<int>(b); }
  static bool valid(int slot) { return slot >= 0 && slot < kPadSlots; }
  bool held(Key k) const { return held_[idx(k)]; }

  struct ScreenKey {
    int id;
    double x, y, w, h;
    Key key;
  };
  InputFrame frame_{};
  std::bitset<kKeyCount> held_, pressed_, released_, screen_held_prev_;
  std::array<bool, kTouchPoints> prev_touch_{};
  std::array<double, kPadSlots> deadzone_{};
  std::vector<ScreenKey> screen_keys_;
  int next_screen_key_ = 1;
};

}  // namespace engine
