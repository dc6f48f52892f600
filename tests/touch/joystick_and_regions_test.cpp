// The virtual joystick, and the touch regions that act as keys.
#include <gtest/gtest.h>

#include "game/player/obj_player.hpp"
#include "game/touch/gui_creator.hpp"
#include "game/touch/virtual_joystick.hpp"
#include "touch_fixture.hpp"

namespace touch_test {
namespace {

using namespace gemlash;

TEST(VirtualJoystick, TheFingersOffsetCutTo24PixelsSteersIt) {
  TouchRoom room;
  auto* stick = room.make<obj_virtual_joystick>();
  ASSERT_EQ(stick->x, 42);
  ASSERT_EQ(stick->y, 180);
  struct Case {
    double dx, dy;
    double vj_x, vj_y;
    int right, left, up, down;
  } cases[] = {
      {12, 0, 0.5, 0, 1, 0, 0, 0},
      {40, 0, 1, 0, 1, 0, 0, 0},
      {4, 0, 4.0 / 24, 0, 0, 0, 0, 0},  // inside the threshold: no direction
      {-6, 0, -0.25, 0, 0, 1, 0, 0},
      {0, -30, 0, -1, 0, 0, 1, 0},     // y grows downward: above is up
      {30, 40, 0.6, 0.8, 1, 0, 0, 1},  // a long diagonal keeps its direction
      {125, 0, 1, 0, 1, 0, 0, 0},      // just inside the reach of 126
      {126, 0, 0, 0, 0, 0, 0, 0},      // at the reach: not on it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    room.step({{42 + c.dx, 180 + c.dy}});
    EXPECT_NEAR(stick->vj_x, c.vj_x, 1e-12);
    EXPECT_NEAR(stick->vj_y, c.vj_y, 1e-12);
    EXPECT_EQ(stick->vj_right, c.right);
    EXPECT_EQ(stick->vj_left, c.left);
    EXPECT_EQ(stick->vj_up, c.up);
    EXPECT_EQ(stick->vj_down, c.down);
    EXPECT_EQ(stick->vj_right_pressed, c.right) << "held from nothing: a press";
    room.step();
    EXPECT_EQ(stick->vj_right_released, c.right);
    EXPECT_EQ(stick->vj_x, 0);
  }
}

TEST(VirtualJoystick, TheFirstFingerWithinReachSteersAndTheSideMirrors) {
  RoomOptions o;
  o.left_handed = true;
  TouchRoom room(o);
  auto* stick = room.make<obj_virtual_joystick>();
  EXPECT_EQ(stick->x, 384 - 42);
  // Point 0 is out of reach; point 1 steers.
  room.step({{20, 20}, {384 - 42 - 24, 180}});
  EXPECT_EQ(stick->vj_x, -1);
  EXPECT_EQ(stick->vj_left, 1);
  room.step({{20, 20}, {384 - 42 - 24, 180}});
  EXPECT_EQ(stick->vj_left_pressed, 0);
  EXPECT_EQ(stick->vj_left_previous, 1);
}

TEST(KeyRegions, TheCreatorLaysOutFourRegionsThatHoldTheirKeys) {
  TouchRoom room;
  room.make<obj_gui_creator>()->room_start();
  EXPECT_EQ(room.game->count<obj_vk_left_mask>(), 1);
  EXPECT_EQ(room.game->count<obj_vk_right_mask>(), 1);
  EXPECT_EQ(room.game->count<obj_vk_a_mask>(), 1);
  EXPECT_EQ(room.game->count<obj_vk_b_mask>(), 1);
  EXPECT_EQ(room.game->count<obj_vk_up_mask>(), 0);
  const engine::Input& in = room.game->input();
  struct Case {
    Point p;
    engine::Key key;
  } cases[] = {
      {{16, 176}, engine::Key::left},   {{47.9, 207.9}, engine::Key::left},
      {{48, 176}, engine::Key::right},  {{320, 200}, engine::Key::z},
      {{352, 160}, engine::Key::x},     {{383, 191}, engine::Key::x},
      {{15.9, 180}, engine::Key::none},  // just outside, to the left
      {{352, 192}, engine::Key::none},   // under the X region, beside the Z one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.first << "," << c.p.second);
    room.step({c.p});
    for (engine::Key k : {engine::Key::left, engine::Key::right, engine::Key::z, engine::Key::x}) {
      EXPECT_EQ(in.key(k), k == c.key) << engine::key_name(k);
      EXPECT_EQ(in.key_pressed(k), k == c.key) << engine::key_name(k);
    }
    room.step();
    if (c.key != engine::Key::none) {
      EXPECT_TRUE(in.key_released(c.key));
    }
  }
}

TEST(KeyRegions, ARegionLetsGoOfItsKeyWhenItGoes) {
  TouchRoom room;
  auto* up = room.game->create<obj_vk_up_mask>(100, 100);
  room.step({{110, 110}});
  EXPECT_TRUE(room.game->input().key(engine::Key::up));
  up->instance_destroy();
  room.step({{110, 110}});
  EXPECT_FALSE(room.game->input().key(engine::Key::up));
  EXPECT_TRUE(room.game->input().key_released(engine::Key::up));
  // Regions are dropped with their room: the next room has none.
  room.game->create<obj_vk_up_mask>(100, 100);
  room.game->room_restart();
  room.step({{110, 110}});  // the restart happens at the end of this step
  EXPECT_TRUE(room.game->input().key(engine::Key::up));
  room.step({{110, 110}});
  EXPECT_FALSE(room.game->input().key(engine::Key::up));
}

}  // namespace
}  // namespace touch_test
