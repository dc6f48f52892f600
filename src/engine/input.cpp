/*
 * Turns each step's raw input frame into the key, pad and touch state that the game queries.
 * set_edges derives presses and releases by comparing the held bits of two frames; begin_step
 * stores a frame whose edges are already set and merges in the keys held through touched
 * rectangles. Queries about keys then read the merged bits, while pads and touches come from the
 * stored frame.
 */
#include "engine/input.hpp"

#include <cmath>
#include <string>

namespace engine {

namespace {

// Indexed by the value of Key, so the order must match the enum exactly.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "none", "left",  "right",   "up",  "down", "enter", "escape", "space", "backspace",
    "tab",  "shift", "control", "alt", "a",    "b",     "c",      "d",     "e",
    "f",    "g",     "h",       "i",   "j",    "k",     "l",      "m",     "n",
    "o",    "p",     "q",       "r",   "s",    "t",     "u",      "v",     "w",
    "x",    "y",     "z",       "0",   "1",    "2",     "3",      "4",     "5",
    "6",    "7",     "8",       "9",   "f1",   "f2",    "f3",     "f4",    "f5",
    "f6",   "f7",    "f8",      "f9",  "f10",  "f11",   "f12"};

constexpr std::array<std::string_view, kPadButtonCount> kPadNames = {
    "face1",         "face2",          "face3",   "face4",     "start",     "select",
    "shoulder_left", "shoulder_right", "dpad_up", "dpad_down", "dpad_left", "dpad_right"};

}  // namespace

std::string_view key_name(Key k) { return kKeyNames[static_cast<int>(k)]; }

// The search starts at 1, so "none" gives nullopt just like an unknown name. Case matters.
std::optional<Key> key_from_name(std::string_view name) {
  for (int i = 1; i < kKeyCount; ++i)
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  return std::nullopt;
}

std::string_view pad_button_name(PadButton b) { return kPadNames[static_cast<int>(b)]; }

std::optional<PadButton> pad_button_from_name(std::string_view name) {
  for (int i = 0; i < kPadButtonCount; ++i)
    if (kPadNames[i] == name) return static_cast<PadButton>(i);
  return std::nullopt;
}

// Needs held filled in both frames. With left held before and left and up held now, pressed is up
// alone and released is empty.
void set_edges(InputFrame& now, const InputFrame& before) {
  now.pressed = now.held & ~before.held;
  now.released = before.held & ~now.held;
  for (int p = 0; p < kPadSlots; ++p) {
    now.pads[p].pressed = now.pads[p].held & ~before.pads[p].held;
    now.pads[p].released = before.pads[p].held & ~now.pads[p].held;
  }
}

void Input::begin_step(const InputFrame& frame) {
  // Must run before frame_ is replaced, since touch_pressed and touch_released compare the new
  // touches with these.
  for (int i = 0; i < kTouchPoints; ++i) prev_touch_[i] = frame_.touch[i].down;
  frame_ = frame;
  // Screen rectangles hold their key while any touch point lies inside.
  std::bitset<kKeyCount> screen;
  // The right and bottom edges are excluded: x = 10 with w = 20 covers 10 up to but not including
  // 30, so adjoining rectangles don't both react.
  for (const auto& sk : screen_keys_)
    for (const auto& t : frame_.touch)
      if (t.down && t.x >= sk.x && t.x < sk.x + sk.w && t.y >= sk.y && t.y < sk.y + sk.h)
        screen.set(idx(sk.key));
  held_ = frame_.held | screen;
  // A touch adds no press while the keyboard already holds the same key, and lifting the finger
  // adds no release while the keyboard still holds it.
  pressed_ = frame_.pressed | (screen & ~screen_held_prev_ & ~frame_.held);
  released_ = frame_.released | (screen_held_prev_ & ~screen & ~frame_.held);
  screen_held_prev_ = screen;
}

// The value is cut off, not rescaled: with a dead zone of 0.2, 0.19 reads as 0 and 0.2 stays 0.2.
// Each axis is tested by itself.
double Input::pad_axis_lx(int slot) const {
  if (!valid(slot)) return 0;
  const double v = frame_.pads[slot].axis_lx;
  return std::fabs(v) < deadzone_[slot] ? 0.0 : v;
}

double Input::pad_axis_ly(int slot) const {
  if (!valid(slot)) return 0;
  const double v = frame_.pads[slot].axis_ly;
  return std::fabs(v) < deadzone_[slot] ? 0.0 : v;
}

// Ids are not reused, even after clear_screen_keys, so an old id can't remove a newer rectangle.
int Input::add_screen_key(double x, double y, double w, double h, Key k) {
  screen_keys_.push_back({next_screen_key_, x, y, w, h, k});
  return next_screen_key_++;
}

// A key held through the rectangle stays held until the next begin_step, which works out its
// release from screen_held_prev_.
void Input::remove_screen_key(int id) {
  std::erase_if(screen_keys_, [id](const ScreenKey& s) { return s.id == id; });
}

}  // namespace engine
