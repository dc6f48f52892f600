// The merged input: keyboard, gamepads and the on-screen buttons.
#include <gtest/gtest.h>

#include "hero_fixture.hpp"

namespace hero_test {
namespace {

using engine::InputFrame;
using engine::PadButton;

const std::vector<std::string> kRoom = {"....................", "....................",
                                        ".........P..........", "####################"};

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
  gemlash::obj_player* hero = s.hero();  // start pauses the game: the hero sleeps, but keeps its input
  s.step_frame(f);
  EXPECT_EQ(hero->key_attack_pressed, 1);
  EXPECT_EQ(hero->key_pause_pressed, 1);
  EXPECT_EQ(hero->key_left, 1);
  EXPECT_EQ(hero->key_left_pressed, 1);
}

// A stand-in for the on-screen jump button: only its published fields.
class obj_virtual_jump : public gemlash::Object {
  GEM_KIND(obj_virtual_jump, gemlash::Object)
 public:
  int vj_jump = 0, vj_jump_pressed = 0, vj_jump_released = 0;
  GEM_FIELDS(vj_jump, vj_jump_pressed, vj_jump_released)
};

TEST(HeroInput, TouchButtonsOnlyInTheTouchBuild) {
  engine::Kinds::registry().add<obj_virtual_jump>();
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch build" : "desktop");
    SceneOptions o;
    o.touch = touch;
    Scene s(kRoom, o);
    // The hero creates the buttons it finds in the touch build.
    EXPECT_EQ(s.game().count<obj_virtual_jump>(), touch ? 1 : 0);
    auto* button = s.game().first<obj_virtual_jump>();
    if (!button) button = s.game().create<obj_virtual_jump>(0, 0);
    button->vj_jump = button->vj_jump_pressed = 1;
    s.step();
    EXPECT_EQ(s.hero()->vj_jump, touch ? 1 : 0);
    EXPECT_EQ(s.hero()->key_jump_pressed, touch ? 1 : 0);
    // A button without an instance leaves its fields as they were.
    button->instance_destroy();
    s.step();
    EXPECT_EQ(s.hero()->vj_jump, touch ? 1 : 0);
    EXPECT_EQ(s.hero()->vj_right, 0);
  }
}

}  // namespace
}  // namespace hero_test
