// The controller: start values, fitting the display, each room's camera, the
// way out of rm_preload, and the debug keys.
#include <gtest/gtest.h>

#include "game/core/display.hpp"
#include "game/core/globals.hpp"
#include "game/core/obj_global_control.hpp"
#include "support/fixture.hpp"

using namespace engine;
using gemlash::Globals;

namespace {

TEST(DisplaySetup, WorkedValuesForEveryDisplayShape) {
  struct Case {
    double dw, dh;
    double view_w, view_h, gui_w, gui_h;
  } cases[] = {
      {1920, 1080, 384, 216, 384, 216},          // 16:9
      {1024, 768, 288, 216, 384, 288},           // 4:3
      {2000, 1000, 384, 192, 432, 216},          // 2:1
      {1680, 1050, 345.6, 216, 384, 240},        // 16:10
      {1950, 900, 384, 177.23076923, 468, 216},  // 19.5:9
      {900, 1950, 384, 177.23076923, 468, 216},  // the same display held upright
  };
  for (const auto& c : cases) {
    const auto d = gemlash::compute_display_setup(384, 216, c.dw, c.dh);
    EXPECT_NEAR(d.game_width, c.view_w, 1e-6) << c.dw << "x" << c.dh;
    EXPECT_NEAR(d.game_height, c.view_h, 1e-6) << c.dw << "x" << c.dh;
    EXPECT_NEAR(d.gui_width, c.gui_w, 1e-6) << c.dw << "x" << c.dh;
    EXPECT_NEAR(d.gui_height, c.gui_h, 1e-6) << c.dw << "x" << c.dh;
    // The window is centred on the display's own width and height.
    EXPECT_NEAR(d.window_x, c.dw / 2 - d.window_width / 2, 1e-6);
    EXPECT_NEAR(d.window_y, c.dh / 2 - d.window_height / 2, 1e-6);
  }
}

// The window is the world surface (whole pixels, as the runtime rounds the
// view) times a whole scale, so the picture fills it: 3, or 4 where the
// display has room to spare, or 2 where 3 would not fit at all.
TEST(DisplaySetup, TheWindowIsTheWorldSurfaceTimesTheLargestScaleThatFits) {
  struct Case {
    double dw, dh;
    int surface_w, surface_h, scale;
  } cases[] = {
      {1366, 768, 384, 216, 3},                              // 215.9 rows of view: a surface of 216
      {1280, 800, 346, 216, 3},                              // 345.6 columns: 346
      {1280, 720, 384, 216, 3},                              // 3 only has to fit
      {1024, 768, 288, 216, 3},  {1920, 1080, 384, 216, 4},  // 1536 x 864 leaves room around it
      {2560, 1440, 384, 216, 4}, {3840, 2160, 384, 216, 4},  // no larger than the options allow
      {1024, 600, 369, 216, 2},                              // 1107 x 648 would not fit
      {900, 1950, 384, 177, 2},                              // a phone held upright
  };
  for (const auto& c : cases) {
    const auto d = gemlash::compute_display_setup(384, 216, c.dw, c.dh);
    EXPECT_EQ(d.surface_width, c.surface_w) << c.dw << "x" << c.dh;
    EXPECT_EQ(d.surface_height, c.surface_h) << c.dw << "x" << c.dh;
    EXPECT_EQ(d.game_scale, c.scale) << c.dw << "x" << c.dh;
    EXPECT_EQ(d.window_width, c.surface_w * c.scale) << c.dw << "x" << c.dh;
    EXPECT_EQ(d.window_height, c.surface_h * c.scale) << c.dw << "x" << c.dh;
  }
}

struct Controller : ::testing::Test {
  testing_support::World w{{1024, 768}};
  int preload = -1, title = -1, splash = -1, level = -1;
  Globals* g = nullptr;
  void SetUp() override {
    engine::RoomDef p;
    p.name = "rm_preload";
    p.order = 0;
    engine::InstanceDef c;
    c.kind = "obj_global_control";
    p.instances.push_back(c);
    preload = w.rooms.add(p);
    title = w.add_room("rm_title_screen", 384, 216, 1);
    level = w.add_room("rm_level", 2000, 600, 2);
    splash = w.add_room("rm_splash_screen");
  }
  void start(bool touch) {
    w.make_full_game(touch);
    w.game->start(preload);
    g = static_cast<Globals*>(w.game->state());
  }
};

TEST_F(Controller, CreationSetsTheGlobalsAndFitsAFourToThreeDisplay) {
  start(false);
  EXPECT_EQ(g->oneups, 5);
  EXPECT_EQ(g->mage_health, g->boss_health);
  EXPECT_EQ(g->game_width, 288);
  EXPECT_EQ(w.game->gui_width(), 384);
  EXPECT_EQ(w.game->gui_height(), 288);
  EXPECT_EQ(w.platform.window_size().width, 864);
  EXPECT_EQ(w.platform.window_size().height, 648);
  EXPECT_EQ(w.platform.window_x(), 512 - 432);
  EXPECT_FALSE(w.platform.fullscreen()) << "a first run starts in a window";
  const auto& m = w.game->messages();
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[0].rfind("Device AR: 1.333", 0), 0u) << m[0];
  EXPECT_EQ(m[1].rfind("Game AR: 1.777", 0), 0u) << m[1];
}

TEST_F(Controller, PreloadLeadsToTheTitleOnTheDesktopAndTheSplashOnTouch) {
  struct Case {
    bool touch;
    std::string after;
  } cases[] = {{false, "rm_title_screen"}, {true, "rm_splash_screen"}};
  for (const auto& c : cases) {
    start(c.touch);
    w.step();
    EXPECT_EQ(w.game->room_name(), c.after);
    w.step(3);
    EXPECT_EQ(w.game->room_name(), c.after) << "no other room is routed";
  }
}

TEST_F(Controller, EachRoomStartsWithItsViewAtTheOriginWhenThereIsNoHero) {
  start(false);
  w.game->room_goto(level);
  w.step();
  g->viewX = 500, g->viewY = 100;
  w.step();
  EXPECT_EQ(w.game->view().x, 500) << "the late step applies the camera";
  w.game->room_restart();
  w.step();
  EXPECT_EQ(g->viewX, 0);
  EXPECT_EQ(w.game->view().x, 0);
  EXPECT_EQ(g->viewWidth, 384) << "the designed size, whatever the display";
  EXPECT_EQ(w.game->view().width, 288) << "the camera itself is fitted to the display";
}

TEST_F(Controller, DebugKeysDoNothingUnlessDebugIsSet) {
  start(false);
  w.step();
  w.hold({Key::escape});
  w.step();
  EXPECT_FALSE(w.game->ended());
  g->debug = 1;
  w.hold({Key::escape});
  w.step();
  EXPECT_TRUE(w.game->ended());
}

}  // namespace
