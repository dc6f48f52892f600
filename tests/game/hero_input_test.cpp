// The merged input: keyboard, gamepads and the on-screen buttons.
#include <gtest/gtest.h>

#include <optional>

#include "game/touch/virtual_buttons.hpp"
#include "hero_fixture.hpp"

namespace hero_test {
namespace {

using engine::InputFrame;
using engine::PadButton;

const std::vector<std::string> kRoom = {"....................", "....................",
                                        ".........P..........", "####################"};

using Point = std::pair<double, double>;

// Touch points 0, 1, ... down at the given GUI positions.
InputFrame touching(Point a, std::optional<Point> b = std::nullopt) {
  InputFrame f{};
  f.touch[0] = {true, a.first, a.second};
  if (b) f.touch[1] = {true, b->first, b->second};
  return f;
}

InputFrame pads(std::initializer_list<int> connected) {
  InputFrame f{};
  for (int p : connected) f.pads[p].connected = true;
  return f;
}

TEST(HeroInput, LeftAndRightTogetherSetBoth) {
  Scene s(kRoom);
  s.step(1, {Key::left, Key::right});
  EXPECT_EQ(s.hero()->key_left, 1);
  EXPECT_EQ(s.hero()->key_right, 1);
}

TEST(HeroInput, StickDeadZoneIsHalf) {
  struct Case {
    double lx, ly;
    int right, left, up, down;
  };
  for (const Case& c :
       {Case{0.4, 0, 0, 0, 0, 0}, Case{0.6, 0, 1, 0, 0, 0}, Case{-0.6, 0, 0, 1, 0, 0},
        Case{0, -0.5, 0, 0, 1, 0}, Case{0, 0.45, 0, 0, 0, 0}, Case{0, 0.9, 0, 0, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.lx << ", " << c.ly);
    Scene s(kRoom);
    InputFrame f = pads({0});
    f.pads[0].axis_lx = c.lx, f.pads[0].axis_ly = c.ly;
    s.step_frame(f);
    const auto* h = s.hero();
    EXPECT_EQ(h->key_right, c.right);
    EXPECT_EQ(h->key_left, c.left);
    EXPECT_EQ(h->key_up, c.up);
    EXPECT_EQ(h->key_down, c.down);
  }
}

TEST(HeroInput, FirstConnectedSlotAndHotPlug) {
  Scene s(kRoom);
  InputFrame f = pads({2, 5});
  f.pads[5].held.set(static_cast<int>(PadButton::dpad_right));
  s.step_frame(f);
  EXPECT_EQ(s.hero()->gamepad_index, 2);
  EXPECT_EQ(s.hero()->gamepad_found, 1);
  EXPECT_EQ(s.hero()->key_right, 0);
  // Slot 2 unplugged: slot 5 is used, and its held direction is a new press.
  f.pads[2].connected = false;
  s.step_frame(f);
  EXPECT_EQ(s.hero()->gamepad_index, 5);
  EXPECT_EQ(s.hero()->key_right, 1);
  EXPECT_EQ(s.hero()->key_right_pressed, 1);
  s.step_frame(f);
  EXPECT_EQ(s.hero()->key_right_pressed, 0);
  // The same direction held on both: switching slots is no new press.
  Scene t(kRoom);
  InputFrame g = pads({2, 5});
  g.pads[2].held.set(static_cast<int>(PadButton::dpad_right));
  g.pads[5].held.set(static_cast<int>(PadButton::dpad_right));
  t.step_frame(g);
  EXPECT_EQ(t.hero()->key_right_pressed, 1);
  g.pads[2].connected = false;
  t.step_frame(g);
  EXPECT_EQ(t.hero()->gamepad_index, 5);
  EXPECT_EQ(t.hero()->key_right_pressed, 0);
  // No pad at all: slot 0.
  Scene u(kRoom);
  u.step();
  EXPECT_EQ(u.hero()->gamepad_index, 0);
  EXPECT_EQ(u.hero()->gamepad_found, 0);
}

TEST(HeroInput, AReleaseOnOneSourceWhileAnotherHolds) {
  Scene s(kRoom);
  InputFrame f = pads({0});
  f.held.set(static_cast<int>(Key::z));
  f.pads[0].held.set(static_cast<int>(PadButton::face1));
  s.step_frame(f);
  EXPECT_EQ(s.hero()->key_jump_pressed, 1);
  f.held.reset(static_cast<int>(Key::z));
  s.step_frame(f);
  EXPECT_EQ(s.hero()->key_jump, 1);
  EXPECT_EQ(s.hero()->key_jump_release, 1);
  s.step_frame(f);
  EXPECT_EQ(s.hero()->key_jump_release, 0);
}

TEST(HeroInput, PadButtonsAndDpad) {
  Scene s(kRoom);
  InputFrame f = pads({0});
  f.pads[0].held.set(static_cast<int>(PadButton::face3));
  f.pads[0].held.set(static_cast<int>(PadButton::start));
  f.pads[0].held.set(static_cast<int>(PadButton::dpad_left));
  // Start pauses the game: the hero sleeps, but keeps the input it read.
  gemlash::obj_player* hero = s.hero();
  s.step_frame(f);
  EXPECT_EQ(hero->key_attack_pressed, 1);
  EXPECT_EQ(hero->key_pause_pressed, 1);
  EXPECT_EQ(hero->key_left, 1);
  EXPECT_EQ(hero->key_left_pressed, 1);
}

TEST(HeroInput, TouchButtonsOnlyInTheTouchBuild) {
  const Point jump{351, 156};  // where the jump button stands on a 16:9 screen
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch build" : "desktop");
    SceneOptions o;
    o.touch = touch;
    Scene s(kRoom, o);
    // The hero makes the five buttons of play in the touch build, the shop not.
    EXPECT_EQ(s.game().count<gemlash::obj_virtual_jump>(), touch ? 1 : 0);
    EXPECT_EQ(s.game().count<gemlash::obj_virtual_pause>(), touch ? 1 : 0);
    EXPECT_EQ(s.game().count<gemlash::obj_virtual_shop>(), 0);
    auto* button = s.game().first<gemlash::obj_virtual_jump>();
    if (!button) button = s.game().create<gemlash::obj_virtual_jump>(0, 0);
    s.step_frame(touching(jump));
    EXPECT_EQ(s.hero()->vj_jump, touch ? 1 : 0);
    EXPECT_EQ(s.hero()->key_jump_pressed, touch ? 1 : 0);
    // A button without an instance leaves its fields as they were.
    button->instance_destroy();
    s.step();
    EXPECT_EQ(s.hero()->vj_jump, touch ? 1 : 0);
    EXPECT_EQ(s.hero()->vj_right, 0);
  }
}

TEST(HeroInput, TouchAndKeyboardTogetherAndTheReleaseOfEither) {
  SceneOptions o;
  o.touch = true;
  Scene s(kRoom, o);
  const Point jump{351, 156}, left{32, 184};
  InputFrame f = touching(jump, left);
  f.held.set(static_cast<int>(Key::z));
  s.step_frame(f);
  EXPECT_EQ(s.hero()->key_left, 1);
  EXPECT_EQ(s.hero()->key_jump_pressed, 1);
  // The finger lifts while Z still holds: held stays, the release is seen.
  f = touching(left);
  f.held.set(static_cast<int>(Key::z));
  s.step_frame(f);
  EXPECT_EQ(s.hero()->key_jump, 1);
  EXPECT_EQ(s.hero()->key_jump_release, 1);
  EXPECT_EQ(s.hero()->key_jump_pressed, 0);
}

// The buttons are made only when missing: one set after a restart, and one
// however many heroes come.
TEST(HeroInput, OneSetOfButtonsAfterARestartOrASecondHero) {
  SceneOptions o;
  o.touch = true;
  Scene s(kRoom, o);
  s.game().room_restart();
  s.step();
  EXPECT_EQ(s.game().count<gemlash::obj_virtual_left>(), 1);
  s.game().create<gemlash::obj_player>(100, 20);
  EXPECT_EQ(s.game().count<gemlash::obj_virtual_left>(), 1);
  EXPECT_EQ(s.game().count<gemlash::obj_virtual_attack>(), 1);
}

}  // namespace
}  // namespace hero_test
