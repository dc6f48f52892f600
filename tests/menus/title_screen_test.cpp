// The title screen: a prompt blinking every 15 steps, taken once, by a key,
// the start button of the first pad found, or a tap in the touch build.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/globals.hpp"
#include "game/core/transitions.hpp"
#include "game/menus/obj_title_screen.hpp"
#include "game/menus/title_menus.hpp"
#include "menus/menu_fixture.hpp"
#include "support/fixture.hpp"

using namespace engine;
using namespace gemlash;

namespace {

// Uses a bare World with two empty rooms instead of Menus, and creates the title screen by hand.
// What a test needs beside it, such as the title menu, it must create itself.
struct TitleScreen : ::testing::Test {
  std::unique_ptr<testing_support::World> world;
  obj_title_screen* t = nullptr;
  void start(bool touch) {
    menu_test::load_game_assets();  // the start sound
    world = std::make_unique<testing_support::World>();
    world->add_room("rm_title_screen", 384, 216, 1);
    world->add_room("rm_next", 384, 216, 2);
    world->make_full_game(touch);
    world->game->start(0);
    t = world->game->create<obj_title_screen>(0, 0);
  }
  void input(const InputFrame& f) {
    world->platform.queue(f);
    world->step();
  }
};

TEST_F(TitleScreen, ThePromptShowsFromThe15thStepAndBlinksIn15StepTurns) {
  start(false);
  // The prompt turns on at step 15 and off at step 30, so step 14 is the last one before it first
  // shows.
  world->step(14);
  EXPECT_EQ(t->drawText, 0);
  world->step();
  EXPECT_EQ(t->drawText, 1);
  world->step(15);
  EXPECT_EQ(t->drawText, 0);
}

TEST_F(TitleScreen, AnyKeyIsTakenOnceAndHandsOverToTheTitleMenu) {
  start(false);
  // Created before the key arrives, because the hand-over is checked on this menu becoming active.
  auto* menu = world->game->create<obj_title_menu>(16, 0);
  InputFrame k{};
  k.held.set(static_cast<int>(Key::space));
  k.pressed = k.held;
  input(k);
  EXPECT_EQ(t->canProceed, 0);
  EXPECT_EQ(t->drawText, 0) << "the prompt is gone for good";
  EXPECT_EQ(static_cast<Globals*>(world->game->state())->keyPausePressed, 1);
  EXPECT_EQ(menu->active, 1);
  // The same frame again, still marked as pressed: were it taken twice, the start sound would be
  // counted twice.
  input(k);
  const auto& started = world->platform.mixer().started();
  EXPECT_EQ(std::count(started.begin(), started.end(), "sd_ui_start"), 1)
      << "a second start input does nothing";
}

TEST_F(TitleScreen, TheFirstPadFoundIsKeptAndItsStartButtonCounts) {
  start(false);
  InputFrame f{};
  f.pads[3].connected = true;
  input(f);
  EXPECT_EQ(t->gamepad, 3);
  // Pad 1 has the lower number but connects later, so it shows that the kept pad is not searched
  // for anew.
  f.pads[1].connected = true;
  input(f);
  EXPECT_EQ(t->gamepad, 3) << "the search stops once a pad is found";
  f.pads[1].pressed.set(static_cast<int>(PadButton::start));
  input(f);
  EXPECT_EQ(t->canProceed, 1) << "another pad's start button is not the title's";
  // Cleared first, so that the start taken next can come only from pad 3.
  f.pads[1].pressed.reset();
  f.pads[3].pressed.set(static_cast<int>(PadButton::start));
  input(f);
  EXPECT_EQ(t->canProceed, 0);
}

TEST_F(TitleScreen, ATapStartsOnlyInTheTouchBuild) {
  for (bool touch : {false, true}) {
    start(touch);
    InputFrame f{};
    f.touch[0] = {true, 100, 100};
    input(f);
    EXPECT_EQ(t->canProceed, touch ? 0 : 1) << (touch ? "touch build" : "desktop");
  }
}

}  // namespace
